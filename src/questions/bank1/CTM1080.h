#pragma once
// Question 1080: the script lives in CTM1080.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1080_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F4) \
    X(Hook, OnComboSelChange_F7)

class CTM1080 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1080, CTM1080_CALLBACKS)
};
