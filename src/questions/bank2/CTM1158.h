#pragma once
// Question 1158: the script lives in CTM1158.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1158_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_04) \
    X(Hook, OnComboSelChange_F2)

class CTM1158 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1158, CTM1158_CALLBACKS)
};
