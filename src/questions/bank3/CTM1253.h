/*
 * Declares the question class from hooks for the controls on frames 1 to 3; the final area click
 * has no entry.
 */
#pragma once
// Question 1253: the script lives in CTM1253.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1253_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_01_07) \
    X(Hook, OnComboSelChange_F2) \
    X(Hook, OnCheckClick_F3)

class CTM1253 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1253, CTM1253_CALLBACKS)
};
