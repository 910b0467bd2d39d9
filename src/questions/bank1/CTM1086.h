/*
 * Declares question 1086's class. Frames 2 and 4 each need a press, paint and release callback for
 * their drawing; the menu and combo add the rest.
 */
#pragma once
// Question 1086: the script lives in CTM1086.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1086_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Paint, OnDrawPaint_F2) \
    X(Hook, OnDrawRelease_F2) \
    X(Hook, OnLButtonDown_F4) \
    X(Paint, OnDrawPaint_F4) \
    X(Hook, OnDrawRelease_F4) \
    X(Hook, OnMenuItem_02_11) \
    X(Hook, OnLButtonDown_F5) \
    X(Hook, OnComboSelChange_F6)

class CTM1086 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1086, CTM1086_CALLBACKS)
};
