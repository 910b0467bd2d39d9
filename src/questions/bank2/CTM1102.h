/*
 * Declares the question class; the drag of step 2 takes three of its callbacks, for press, move
 * and release.
 */
#pragma once
// Question 1102: the script lives in CTM1102.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1102_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_05_10) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMouseMove_F2) \
    X(Hook, OnLButtonUp_F2) \
    X(Hook, OnRButtonDown_F3)

class CTM1102 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1102, CTM1102_CALLBACKS)
};
