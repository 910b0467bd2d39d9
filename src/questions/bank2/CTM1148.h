#pragma once
// Question 1148: the script lives in CTM1148.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1148_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1)

class CTM1148 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1148, CTM1148_CALLBACKS)
};
