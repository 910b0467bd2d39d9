#pragma once
// Question 1005: the script lives in CTM1005.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1005_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_21_01) \
    X(Hook, OnLButtonDown_F1)

class CTM1005 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1005, CTM1005_CALLBACKS)
};
