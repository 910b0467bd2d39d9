#pragma once
// Question 1058: the script lives in CTM1058.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1058_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnComboSelChange_F2)

class CTM1058 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1058, CTM1058_CALLBACKS)
};
