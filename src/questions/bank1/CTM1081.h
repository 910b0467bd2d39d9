/*
 * Declares question 1081's class; its two menus, on frames 1 and 2, each need an item callback and
 * a button-down callback.
 */
#pragma once
// Question 1081: the script lives in CTM1081.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1081_CALLBACKS(X) \
    X(Hook, OnMenuItem_08_15) \
    X(Hook, OnMenuItem_02_21_03) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F2)

class CTM1081 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1081, CTM1081_CALLBACKS)
};
