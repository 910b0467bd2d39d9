#pragma once
// Question 1232: the script lives in CTM1232.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1232_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_06_02_08)

class CTM1232 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1232, CTM1232_CALLBACKS)
};
