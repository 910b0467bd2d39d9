#pragma once
// Question 1082: the script lives in CTM1082.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1082_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Paint, OnDrawPaint_F2) \
    X(Hook, OnDrawRelease_F2)

class CTM1082 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1082, CTM1082_CALLBACKS)
};
