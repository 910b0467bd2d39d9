#pragma once
// Question 1053: the script lives in CTM1053.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1053_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F5) \
    X(Hook, OnEditChange_F6)

class CTM1053 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1053, CTM1053_CALLBACKS)
};
