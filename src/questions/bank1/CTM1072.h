#pragma once
// Question 1072: the script lives in CTM1072.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1072_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnComboSelChange_F2)

class CTM1072 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1072, CTM1072_CALLBACKS)
};
