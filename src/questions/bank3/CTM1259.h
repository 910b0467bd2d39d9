#pragma once
// Question 1259: the script lives in CTM1259.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1259_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_01_08) \
    X(Hook, OnComboSelChange_F2)

class CTM1259 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1259, CTM1259_CALLBACKS)
};
