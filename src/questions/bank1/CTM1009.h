/*
 * Declares the class that runs the q1009 script; both frames have a menu, so each has its own
 * button-down hook.
 */
#pragma once
// Question 1009: the script lives in CTM1009.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1009_CALLBACKS(X) \
    X(Hook, OnMenuItem_07_11_03) \
    X(Hook, OnMenuItem_07_11_04) \
    X(Hook, OnMenuItem_07_16) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F2)

class CTM1009 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1009, CTM1009_CALLBACKS)
};
