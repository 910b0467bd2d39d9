#pragma once
// Question 1139: the script lives in CTM1139.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1139_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_12)

class CTM1139 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1139, CTM1139_CALLBACKS)
};
