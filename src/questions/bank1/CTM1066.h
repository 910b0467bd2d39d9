#pragma once
// Question 1066: the script lives in CTM1066.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1066_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnRButtonDown_F3)

class CTM1066 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1066, CTM1066_CALLBACKS)
};
