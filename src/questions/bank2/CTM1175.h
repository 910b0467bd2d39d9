/*
 * Declares the class for question 1175, whose callbacks serve the menu of step 2 and the combos of
 * steps 3 and 6.
 */
#pragma once
// Question 1175: the script lives in CTM1175.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1175_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_04_02) \
    X(Hook, OnComboSelChange_F3) \
    X(Hook, OnComboSelChange_F6)

class CTM1175 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1175, CTM1175_CALLBACKS)
};
