#pragma once
// Question 1149: the script lives in CTM1149.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1149_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_05)

class CTM1149 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1149, CTM1149_CALLBACKS)
};
