/*
 * Declares a scripted question; step 8's left-click alternative adds no hook, so just its right
 * press is listed.
 */
#pragma once
// Question 1074: the script lives in CTM1074.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1074_CALLBACKS(X) \
    X(Hook, OnEditChange_F4) \
    X(Hook, OnEditChange_F5) \
    X(Hook, OnEditChange_F7) \
    X(Hook, OnRButtonDown_F8)

class CTM1074 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1074, CTM1074_CALLBACKS)
};
