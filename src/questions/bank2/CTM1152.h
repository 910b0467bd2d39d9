#pragma once
// Question 1152: the script lives in CTM1152.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1152_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F2) \
    X(Hook, OnLButtonDown_F2)

class CTM1152 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1152, CTM1152_CALLBACKS)
};
