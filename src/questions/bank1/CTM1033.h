/*
 * Declares question 1033 with hooks for its menus on frames 1 and 3 and for the list on frame 5.
 */
#pragma once
// Question 1033: the script lives in CTM1033.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1033_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_01_02) \
    X(Hook, OnMenuItem_03_01_03) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnComboSelChange_F5)

class CTM1033 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1033, CTM1033_CALLBACKS)
};
