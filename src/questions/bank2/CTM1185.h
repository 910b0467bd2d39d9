#pragma once
// Question 1185: the script lives in CTM1185.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1185_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_24) \
    X(Hook, OnComboSelChange_F3)

class CTM1185 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1185, CTM1185_CALLBACKS)
};
