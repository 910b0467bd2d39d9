#pragma once
// Question 1256: the script lives in CTM1256.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1256_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_01_07) \
    X(Hook, OnComboSelChange_F4)

class CTM1256 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1256, CTM1256_CALLBACKS)
};
