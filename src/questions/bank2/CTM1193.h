#pragma once
// Question 1193: the script lives in CTM1193.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1193_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F6) \
    X(Hook, OnEditChange_F7) \
    X(Hook, OnCheckClick_F8)

class CTM1193 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1193, CTM1193_CALLBACKS)
};
