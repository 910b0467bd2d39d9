#pragma once
// Question 1179: the script lives in CTM1179.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1179_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMouseMove_F3) \
    X(Hook, OnLButtonUp_F3)

class CTM1179 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1179, CTM1179_CALLBACKS)
};
