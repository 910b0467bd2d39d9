#pragma once
// Question 1207: the script lives in CTM1207.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1207_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F2)

class CTM1207 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1207, CTM1207_CALLBACKS)
};
