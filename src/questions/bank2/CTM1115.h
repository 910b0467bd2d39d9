/*
 * Declares a question with a menu at step 1 and one drag at step 3, split into press, move and
 * release.
 */
#pragma once
// Question 1115: the script lives in CTM1115.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1115_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_12) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMouseMove_F3) \
    X(Hook, OnLButtonUp_F3)

class CTM1115 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1115, CTM1115_CALLBACKS)
};
