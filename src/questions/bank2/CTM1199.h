#pragma once
// Question 1199: the script lives in CTM1199.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1199_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_04_20_01)

class CTM1199 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1199, CTM1199_CALLBACKS)
};
