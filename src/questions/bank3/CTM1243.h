#pragma once
// Question 1243: the script lives in CTM1243.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1243_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_06_10_05) \
    X(Hook, OnEditChange_F3)

class CTM1243 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1243, CTM1243_CALLBACKS)
};
