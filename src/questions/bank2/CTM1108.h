/*
 * Declares the question class; drawing in step 6 needs press, paint and release, and the paint
 * callback has its own kind.
 */
#pragma once
// Question 1108: the script lives in CTM1108.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1108_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnCheckClick_F4) \
    X(Hook, OnLButtonDown_F6) \
    X(Paint, OnDrawPaint_F6) \
    X(Hook, OnDrawRelease_F6)

class CTM1108 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1108, CTM1108_CALLBACKS)
};
