#pragma once
// Question 1067: the script lives in CTM1067.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1067_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnEditChange_F4)

class CTM1067 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1067, CTM1067_CALLBACKS)
};
