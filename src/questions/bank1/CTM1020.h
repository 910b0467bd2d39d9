/*
 * Declares the class that runs the q1020 script; frame 2 has the three drag hooks, while the
 * button-down entry of frame 1 is marked Unused.
 */
#pragma once
// Question 1020: the script lives in CTM1020.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1020_CALLBACKS(X) \
    X(Hook, OnMenuItem_08_15) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMouseMove_F2) \
    X(Hook, OnLButtonUp_F2) \
    X(Unused, OnLButtonDown_F1)

class CTM1020 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1020, CTM1020_CALLBACKS)
};
