#pragma once
// Question 1192: the script lives in CTM1192.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1192_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_02_11) \
    X(Hook, OnComboSelChange_F2)

class CTM1192 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1192, CTM1192_CALLBACKS)
};
