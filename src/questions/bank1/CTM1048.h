#pragma once
// Question 1048: the script lives in CTM1048.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1048_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnComboSelChange_F2)

class CTM1048 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1048, CTM1048_CALLBACKS)
};
