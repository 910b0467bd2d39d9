#pragma once
// Question 1186: the script lives in CTM1186.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1186_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F1)

class CTM1186 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1186, CTM1186_CALLBACKS)
};
