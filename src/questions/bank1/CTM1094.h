#pragma once
// Question 1094: the script lives in CTM1094.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1094_CALLBACKS(X) \
    X(Hook, OnMenuItem_05_06) \
    X(Hook, OnLButtonDown_F3)

class CTM1094 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1094, CTM1094_CALLBACKS)
};
