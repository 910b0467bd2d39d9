#pragma once
// Question 1040: the script lives in CTM1040.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1040_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_15) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnEditChange_F4)

class CTM1040 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1040, CTM1040_CALLBACKS)
};
