/*
 * Ties the question class to its hooks: two for the menu step, then one per combo and check box
 * step.
 */
#pragma once
// Question 1150: the script lives in CTM1150.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1150_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_04) \
    X(Hook, OnComboSelChange_F2) \
    X(Hook, OnComboSelChange_F3) \
    X(Hook, OnCheckClick_F4) \
    X(Hook, OnCheckClick_F5)

class CTM1150 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1150, CTM1150_CALLBACKS)
};
