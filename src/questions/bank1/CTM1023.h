#pragma once
// Question 1023: the script lives in CTM1023.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1023_CALLBACKS(X) \
    X(Hook, OnMenuItem_01_01) \
    X(Hook, OnLButtonDown_F1)

class CTM1023 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1023, CTM1023_CALLBACKS)
};
