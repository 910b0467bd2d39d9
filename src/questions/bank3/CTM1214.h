#pragma once
// Question 1214: the script lives in CTM1214.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1214_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_04_01) \
    X(Hook, OnEditChange_F2)

class CTM1214 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1214, CTM1214_CALLBACKS)
};
