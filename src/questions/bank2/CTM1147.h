#pragma once
// Question 1147: the script lives in CTM1147.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1147_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnEditChange_F3)

class CTM1147 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1147, CTM1147_CALLBACKS)
};
