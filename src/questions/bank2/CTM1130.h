/*
 * Declares a question that follows a menu with four inputs: a combo box at step 2 and edit boxes
 * at 3 to 5.
 */
#pragma once
// Question 1130: the script lives in CTM1130.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1130_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_07) \
    X(Hook, OnComboSelChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4) \
    X(Hook, OnEditChange_F5)

class CTM1130 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1130, CTM1130_CALLBACKS)
};
