#pragma once
// Question 1004: the script lives in CTM1004.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1004_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_21_01) \
    X(Hook, OnLButtonDown_F1)

class CTM1004 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1004, CTM1004_CALLBACKS)
};
