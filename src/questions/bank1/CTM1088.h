#pragma once
// Question 1088: the script lives in CTM1088.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1088_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Paint, OnDrawPaint_F2) \
    X(Hook, OnDrawRelease_F2)

class CTM1088 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1088, CTM1088_CALLBACKS)
};
