#pragma once
// Question 1002: the script lives in CTM1002.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1002_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_21_02) \
    X(Hook, OnLButtonDown_F1)

class CTM1002 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1002, CTM1002_CALLBACKS)
};
