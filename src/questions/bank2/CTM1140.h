/*
 * Ties the question class to its hook list: two hooks for the menu step, three for the drag step.
 */
#pragma once
// Question 1140: the script lives in CTM1140.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1140_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_01) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMouseMove_F2) \
    X(Hook, OnLButtonUp_F2)

class CTM1140 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1140, CTM1140_CALLBACKS)
};
