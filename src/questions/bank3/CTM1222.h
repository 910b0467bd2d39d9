#pragma once
// Question 1222: the script lives in CTM1222.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1222_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_11_03) \
    X(Hook, OnComboSelChange_F2)

class CTM1222 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1222, CTM1222_CALLBACKS)
};
