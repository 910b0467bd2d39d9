#pragma once
// Question 1068: the script lives in CTM1068.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1068_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnEditChange_F2)

class CTM1068 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1068, CTM1068_CALLBACKS)
};
