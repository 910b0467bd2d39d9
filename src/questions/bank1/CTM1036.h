/*
 * Declares question 1036 with hooks for its menus on frames 1 and 3; the edit box is read by a
 * click.
 */
#pragma once
// Question 1036: the script lives in CTM1036.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1036_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_01_07) \
    X(Hook, OnMenuItem_03_02_01) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F3)

class CTM1036 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1036, CTM1036_CALLBACKS)
};
