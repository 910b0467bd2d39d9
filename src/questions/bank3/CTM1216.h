/*
 * Declares the question class with hooks for frames 1 to 5 of the script; the closing click on
 * frame 6 has no entry.
 */
#pragma once
// Question 1216: the script lives in CTM1216.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1216_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_04_06) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnComboSelChange_F4) \
    X(Hook, OnComboSelChange_F5)

class CTM1216 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1216, CTM1216_CALLBACKS)
};
