#pragma once
// Question 1070: the script lives in CTM1070.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1070_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnComboSelChange_F2)

class CTM1070 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1070, CTM1070_CALLBACKS)
};
