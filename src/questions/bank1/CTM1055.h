#pragma once
// Question 1055: the script lives in CTM1055.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1055_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnComboSelChange_F4) \
    X(Hook, OnEditChange_F7)

class CTM1055 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1055, CTM1055_CALLBACKS)
};
