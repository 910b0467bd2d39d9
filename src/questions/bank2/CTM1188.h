#pragma once
// Question 1188: the script lives in CTM1188.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1188_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_06_01) \
    X(Hook, OnEditChange_F3)

class CTM1188 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1188, CTM1188_CALLBACKS)
};
