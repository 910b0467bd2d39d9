#pragma once
// Question 1062: the script lives in CTM1062.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1062_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F3) \
    X(Hook, OnComboSelChange_F7)

class CTM1062 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1062, CTM1062_CALLBACKS)
};
