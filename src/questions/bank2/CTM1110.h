/*
 * Declares a question whose callbacks match kSetup by number: _F1 for the right press, _F5 for
 * drawing, _F8 for typing.
 */
#pragma once
// Question 1110: the script lives in CTM1110.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1110_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnLButtonDown_F5) \
    X(Paint, OnDrawPaint_F5) \
    X(Hook, OnDrawRelease_F5) \
    X(Hook, OnEditChange_F8)

class CTM1110 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1110, CTM1110_CALLBACKS)
};
