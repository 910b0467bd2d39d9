#pragma once
// Question 1077: the script lives in CTM1077.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1077_CALLBACKS(X) \
    X(Hook, OnMenuItem_04_01_01) \
    X(Hook, OnRButtonDown_F3) \
    X(Hook, OnComboSelChange_F4)

class CTM1077 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1077, CTM1077_CALLBACKS)
};
