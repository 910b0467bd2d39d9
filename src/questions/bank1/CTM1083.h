/*
 * Declares question 1083's class, with a right-press callback for the flyout and three callbacks
 * for the frame 2 drawing.
 */
#pragma once
// Question 1083: the script lives in CTM1083.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1083_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnLButtonDown_F2) \
    X(Paint, OnDrawPaint_F2) \
    X(Hook, OnDrawRelease_F2)

class CTM1083 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1083, CTM1083_CALLBACKS)
};
