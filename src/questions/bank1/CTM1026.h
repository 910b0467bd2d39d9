#pragma once
// Question 1026: the script lives in CTM1026.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1026_CALLBACKS(X) \
    X(Hook, OnMenuItem_01_02) \
    X(Hook, OnLButtonDown_F1)

class CTM1026 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1026, CTM1026_CALLBACKS)
};
