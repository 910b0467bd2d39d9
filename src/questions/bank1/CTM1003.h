#pragma once
// Question 1003: the script lives in CTM1003.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1003_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_21_01) \
    X(Hook, OnLButtonDown_F1)

class CTM1003 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1003, CTM1003_CALLBACKS)
};
