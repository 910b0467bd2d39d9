#pragma once
// Question 1182: the script lives in CTM1182.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1182_CALLBACKS(X) \
    X(Hook, OnMenuItem_04_23) \
    X(Hook, OnLButtonDown_F2)

class CTM1182 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1182, CTM1182_CALLBACKS)
};
