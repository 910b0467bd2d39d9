#pragma once
// Question 1096: the script lives in CTM1096.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1096_CALLBACKS(X) \
    X(Hook, OnMenuItem_05_05) \
    X(Hook, OnLButtonDown_F1)

class CTM1096 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1096, CTM1096_CALLBACKS)
};
