/*
 * Declares question 1049 with selection hooks on frames 5 and 6 and the press, paint and release
 * callbacks of frame 8.
 */
#pragma once
// Question 1049: the script lives in CTM1049.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1049_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F5) \
    X(Hook, OnComboSelChange_F6) \
    X(Hook, OnLButtonDown_F8) \
    X(Paint, OnDrawPaint_F8) \
    X(Hook, OnDrawRelease_F8)

class CTM1049 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1049, CTM1049_CALLBACKS)
};
