#pragma once
// Question 1178: the script lives in CTM1178.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1178_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMouseMove_F1) \
    X(Hook, OnLButtonUp_F1)

class CTM1178 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1178, CTM1178_CALLBACKS)
};
