#pragma once
// Question 1097: the script lives in CTM1097.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1097_CALLBACKS(X) \
    X(Hook, OnMenuItem_05_05) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnComboSelChange_F4)

class CTM1097 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1097, CTM1097_CALLBACKS)
};
