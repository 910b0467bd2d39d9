#pragma once
// Question 1061: the script lives in CTM1061.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1061_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F6) \
    X(Hook, OnCheckClick_F7)

class CTM1061 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1061, CTM1061_CALLBACKS)
};
