#pragma once
// Question 1098: the script lives in CTM1098.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1098_CALLBACKS(X) \
    X(Hook, OnMenuItem_05_05) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnEditChange_F2)

class CTM1098 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1098, CTM1098_CALLBACKS)
};
