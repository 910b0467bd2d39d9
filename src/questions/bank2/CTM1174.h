#pragma once
// Question 1174: the script lives in CTM1174.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1174_CALLBACKS(X) \
    X(Hook, OnMenuItem_04_02) \
    X(Hook, OnLButtonDown_F1)

class CTM1174 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1174, CTM1174_CALLBACKS)
};
