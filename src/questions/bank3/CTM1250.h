#pragma once
// Question 1250: the script lives in CTM1250.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1250_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_14_02) \
    X(Hook, OnEditChange_F2)

class CTM1250 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1250, CTM1250_CALLBACKS)
};
