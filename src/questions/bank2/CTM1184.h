#pragma once
// Question 1184: the script lives in CTM1184.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1184_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMouseMove_F1) \
    X(Hook, OnLButtonUp_F1)

class CTM1184 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1184, CTM1184_CALLBACKS)
};
