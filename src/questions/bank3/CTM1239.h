/*
 * Declares the question class from a hook list for the controls on frames 1 to 4; the closing
 * click on frame 5 has no entry.
 */
#pragma once
// Question 1239: the script lives in CTM1239.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1239_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_08_02) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnComboSelChange_F4)

class CTM1239 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1239, CTM1239_CALLBACKS)
};
