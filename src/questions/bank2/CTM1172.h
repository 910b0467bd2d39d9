#pragma once
// Question 1172: the script lives in CTM1172.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1172_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_01_06) \
    X(Hook, OnRButtonDown_F1)

class CTM1172 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1172, CTM1172_CALLBACKS)
};
