#pragma once
// Question 1035: the script lives in CTM1035.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1035_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_01_04) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnComboSelChange_F2)

class CTM1035 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1035, CTM1035_CALLBACKS)
};
