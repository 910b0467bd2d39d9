#pragma once
// Question 1200: the script lives in CTM1200.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1200_CALLBACKS(X) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnComboSelChange_F5)

class CTM1200 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1200, CTM1200_CALLBACKS)
};
