/*
 * Declares a question with two drags, at steps 2 and 3, each with its own press, move and release
 * callbacks beside the menu's pair.
 */
#pragma once
// Question 1128: the script lives in CTM1128.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1128_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_04) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMouseMove_F2) \
    X(Hook, OnLButtonUp_F2) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMouseMove_F3) \
    X(Hook, OnLButtonUp_F3)

class CTM1128 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1128, CTM1128_CALLBACKS)
};
