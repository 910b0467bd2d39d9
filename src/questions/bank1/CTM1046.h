/*
 * Declares question 1046 with selection hooks for its four lists on frames 3, 5, 6 and 7, and the
 * drawing callbacks of frame 9.
 */
#pragma once
// Question 1046: the script lives in CTM1046.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1046_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F3) \
    X(Hook, OnComboSelChange_F5) \
    X(Hook, OnComboSelChange_F6) \
    X(Hook, OnComboSelChange_F7) \
    X(Hook, OnLButtonDown_F9) \
    X(Paint, OnDrawPaint_F9) \
    X(Hook, OnDrawRelease_F9)

class CTM1046 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1046, CTM1046_CALLBACKS)
};
