/*
 * Declares the question's class from one hook list, which CTM1201.cpp passes again to the matching
 * definition.
 */
#pragma once
// Question 1201: the script lives in CTM1201.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1201_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_05_02) \
    X(Hook, OnComboSelChange_F2) \
    X(Hook, OnComboSelChange_F4)

class CTM1201 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1201, CTM1201_CALLBACKS)
};
