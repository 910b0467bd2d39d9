#pragma once
// Question 1008: the script lives in CTM1008.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1008_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_21_07) \
    X(Hook, OnLButtonDown_F1)

class CTM1008 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1008, CTM1008_CALLBACKS)
};
