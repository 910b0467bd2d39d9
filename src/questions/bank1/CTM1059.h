#pragma once
// Question 1059: the script lives in CTM1059.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1059_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F2)

class CTM1059 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1059, CTM1059_CALLBACKS)
};
