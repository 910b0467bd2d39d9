#pragma once
// Question 1084: the script lives in CTM1084.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1084_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F2) \
    X(Hook, OnComboSelChange_F5)

class CTM1084 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1084, CTM1084_CALLBACKS)
};
