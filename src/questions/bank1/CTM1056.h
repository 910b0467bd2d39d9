/*
 * Declares a scripted question whose hook list repeats one menu item, so _F1 and _F3 tell the two
 * steps apart; step 9's drag takes three hooks.
 */
#pragma once
// Question 1056: the script lives in CTM1056.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1056_CALLBACKS(X) \
    X(Hook, OnMenuItem_04_01_01_F1) \
    X(Hook, OnMenuItem_04_01_01_F3) \
    X(Hook, OnMenuItem_02_11) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnEditChange_F5) \
    X(Hook, OnEditChange_F6) \
    X(Hook, OnLButtonDown_F7) \
    X(Hook, OnLButtonDown_F9) \
    X(Hook, OnMouseMove_F9) \
    X(Hook, OnLButtonUp_F9)

class CTM1056 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1056, CTM1056_CALLBACKS)
};
