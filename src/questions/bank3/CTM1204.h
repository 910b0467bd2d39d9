#pragma once
// Question 1204: the script lives in CTM1204.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1204_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F3) \
    X(Hook, OnComboSelChange_F4) \
    X(Hook, OnEditChange_F6)

class CTM1204 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1204, CTM1204_CALLBACKS)
};
