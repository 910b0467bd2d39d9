/*
 * Declares a question whose callbacks begin at _F2, since step 1 is a click that has no kSetup
 * entry.
 */
#pragma once
// Question 1127: the script lives in CTM1127.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1127_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_03_02_04) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMouseMove_F3) \
    X(Hook, OnLButtonUp_F3)

class CTM1127 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1127, CTM1127_CALLBACKS)
};
