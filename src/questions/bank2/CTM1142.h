/*
 * Declares the question class and the hook list given to it; each of the two drags has its own
 * down, move and up hooks.
 */
#pragma once
// Question 1142: the script lives in CTM1142.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1142_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_01) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMouseMove_F2) \
    X(Hook, OnLButtonUp_F2) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMouseMove_F3) \
    X(Hook, OnLButtonUp_F3)

class CTM1142 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1142, CTM1142_CALLBACKS)
};
