/*
 * Declares the class for question 1191; step 4's drawing needs press, paint and release callbacks,
 * the paint one under its own kind.
 */
#pragma once
// Question 1191: the script lives in CTM1191.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1191_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnLButtonDown_F4) \
    X(Paint, OnDrawPaint_F4) \
    X(Hook, OnDrawRelease_F4)

class CTM1191 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1191, CTM1191_CALLBACKS)
};
