/*
 * Declares a question that draws at step 6, takes either mouse button at 7 and a combo choice at
 * 8.
 */
#pragma once
// Question 1113: the script lives in CTM1113.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1113_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F6) \
    X(Paint, OnDrawPaint_F6) \
    X(Hook, OnDrawRelease_F6) \
    X(Hook, OnRButtonDown_F7) \
    X(Hook, OnLButtonDown_F7) \
    X(Hook, OnComboSelChange_F8)

class CTM1113 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1113, CTM1113_CALLBACKS)
};
