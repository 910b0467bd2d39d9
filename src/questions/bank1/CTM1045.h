/*
 * Declares question 1045, hooking the right button on frame 1, the check box on frame 4 and a
 * press, paint and release set for each drawn line.
 */
#pragma once
// Question 1045: the script lives in CTM1045.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1045_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnCheckClick_F4) \
    X(Hook, OnLButtonDown_F5) \
    X(Paint, OnDrawPaint_F5) \
    X(Hook, OnDrawRelease_F5) \
    X(Hook, OnLButtonDown_F6) \
    X(Paint, OnDrawPaint_F6) \
    X(Hook, OnDrawRelease_F6)

class CTM1045 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1045, CTM1045_CALLBACKS)
};
