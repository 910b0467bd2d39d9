#pragma once
// Question 1145: the script lives in CTM1145.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1145_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMenuItem_05_12)

class CTM1145 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1145, CTM1145_CALLBACKS)
};
