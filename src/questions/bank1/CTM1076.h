#pragma once
// Question 1076: the script lives in CTM1076.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1076_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_02_08) \
    X(Hook, OnLButtonDown_F1)

class CTM1076 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1076, CTM1076_CALLBACKS)
};
