/*
 * Declares question 1032, pairing each of its two menu items with a left-button hook on that
 * menu's frame, 1 or 2.
 */
#pragma once
// Question 1032: the script lives in CTM1032.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1032_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_01_09) \
    X(Hook, OnMenuItem_03_01_01) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F2)

class CTM1032 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1032, CTM1032_CALLBACKS)
};
