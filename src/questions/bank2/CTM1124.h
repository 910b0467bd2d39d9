#pragma once
// Question 1124: the script lives in CTM1124.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1124_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_04)

class CTM1124 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1124, CTM1124_CALLBACKS)
};
