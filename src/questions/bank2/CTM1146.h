/*
 * Pairs the question class with its hooks: one for the popup step, three for the edit steps.
 */
#pragma once
// Question 1146: the script lives in CTM1146.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1146_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnEditChange_F4) \
    X(Hook, OnEditChange_F5) \
    X(Hook, OnEditChange_F6)

class CTM1146 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1146, CTM1146_CALLBACKS)
};
