/*
 * Declares a question with drawing at step 3, a menu and a drag sharing step 4, and a second menu
 * at step 6; item callbacks carry no step.
 */
#pragma once
// Question 1111: the script lives in CTM1111.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1111_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F3) \
    X(Paint, OnDrawPaint_F3) \
    X(Hook, OnDrawRelease_F3) \
    X(Hook, OnMenuItem_04_19_03) \
    X(Hook, OnLButtonDown_F4) \
    X(Hook, OnMouseMove_F4) \
    X(Hook, OnLButtonUp_F4) \
    X(Hook, OnLButtonDown_F6) \
    X(Hook, OnMenuItem_04_17)

class CTM1111 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1111, CTM1111_CALLBACKS)
};
