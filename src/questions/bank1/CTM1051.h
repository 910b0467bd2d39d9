#pragma once
// Question 1051: the script lives in CTM1051.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1051_CALLBACKS(X) \
    X(Hook, OnMenuItem_04_01_01) \
    X(Hook, OnMenuItem_02_11) \
    X(Hook, OnLButtonDown_F3)

class CTM1051 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1051, CTM1051_CALLBACKS)
};
