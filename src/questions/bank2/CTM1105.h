#pragma once
// Question 1105: the script lives in CTM1105.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1105_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F3) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnLButtonDown_F7)

class CTM1105 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1105, CTM1105_CALLBACKS)
};
