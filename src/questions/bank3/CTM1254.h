#pragma once
// Question 1254: the script lives in CTM1254.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1254_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_01_08) \
    X(Hook, OnComboSelChange_F3)

class CTM1254 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1254, CTM1254_CALLBACKS)
};
