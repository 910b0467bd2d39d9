#pragma once
// Question 1203: the script lives in CTM1203.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1203_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnComboSelChange_F4)

class CTM1203 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1203, CTM1203_CALLBACKS)
};
