/*
 * Declares a scripted question whose _F4 and _F6 suffixes keep the hooks of its two combos apart.
 */
#pragma once
// Question 1057: the script lives in CTM1057.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1057_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnComboSelChange_F4) \
    X(Hook, OnEditChange_F5) \
    X(Hook, OnComboSelChange_F6)

class CTM1057 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1057, CTM1057_CALLBACKS)
};
