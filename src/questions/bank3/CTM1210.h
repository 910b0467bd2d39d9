/*
 * Lists the hooks for both routes out of frame 1 and for the list and field that follow.
 */
#pragma once
// Question 1210: the script lives in CTM1210.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1210_CALLBACKS(X) \
    X(Hook, OnMenuItem_04_05_06) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnComboSelChange_F2) \
    X(Hook, OnEditChange_F3)

class CTM1210 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1210, CTM1210_CALLBACKS)
};
