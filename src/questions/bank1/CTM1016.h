/*
 * Declares the class that runs the q1016 script; the drag in frame 1 needs button-down, move and
 * button-up hooks together.
 */
#pragma once
// Question 1016: the script lives in CTM1016.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1016_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMouseMove_F1) \
    X(Hook, OnLButtonUp_F1) \
    X(Hook, OnMenuItem_08_05) \
    X(Hook, OnLButtonDown_F2)

class CTM1016 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1016, CTM1016_CALLBACKS)
};
