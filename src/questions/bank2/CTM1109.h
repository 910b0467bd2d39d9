/*
 * Declares a scripted question whose mouse, paint and release callbacks for steps 1 and 4 come
 * from one list.
 */
#pragma once
// Question 1109: the script lives in CTM1109.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1109_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnLButtonDown_F4) \
    X(Paint, OnDrawPaint_F4) \
    X(Hook, OnDrawRelease_F4)

class CTM1109 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1109, CTM1109_CALLBACKS)
};
