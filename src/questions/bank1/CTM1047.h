/*
 * Declares question 1047 with a hook for the mode list on frame 3 and the drawing callbacks of
 * frame 4.
 */
#pragma once
// Question 1047: the script lives in CTM1047.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1047_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F3) \
    X(Hook, OnLButtonDown_F4) \
    X(Paint, OnDrawPaint_F4) \
    X(Hook, OnDrawRelease_F4)

class CTM1047 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1047, CTM1047_CALLBACKS)
};
