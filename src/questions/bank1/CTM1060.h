/*
 * Declares a scripted question with hooks just for steps that have a setup entry, here 1, 4, 5 and
 * 6.
 */
#pragma once
// Question 1060: the script lives in CTM1060.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1060_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnComboSelChange_F4) \
    X(Hook, OnEditChange_F5) \
    X(Hook, OnCheckClick_F6)

class CTM1060 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1060, CTM1060_CALLBACKS)
};
