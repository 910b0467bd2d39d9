/*
 * Declares a question whose press, move and release callbacks at step 2 match the drag set up by
 * DragImage(2).
 */
#pragma once
// Question 1125: the script lives in CTM1125.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1125_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_04) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMouseMove_F2) \
    X(Hook, OnLButtonUp_F2)

class CTM1125 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1125, CTM1125_CALLBACKS)
};
