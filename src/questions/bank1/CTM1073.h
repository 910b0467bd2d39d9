#pragma once
// Question 1073: the script lives in CTM1073.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1073_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnRButtonDown_F2)

class CTM1073 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1073, CTM1073_CALLBACKS)
};
