/*
 * Declares a question that hooks left presses at steps 3 and 4, with drawing at 3 and scrolling at
 * 5.
 */
#pragma once
// Question 1112: the script lives in CTM1112.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1112_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F3) \
    X(Paint, OnDrawPaint_F3) \
    X(Hook, OnDrawRelease_F3) \
    X(Hook, OnLButtonDown_F4) \
    X(Hook, OnScroll_F5)

class CTM1112 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1112, CTM1112_CALLBACKS)
};
