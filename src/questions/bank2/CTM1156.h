#pragma once
// Question 1156: the script lives in CTM1156.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1156_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_05_12) \
    X(Hook, OnComboSelChange_F2)

class CTM1156 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1156, CTM1156_CALLBACKS)
};
