/*
 * Declares the class that runs the q1012 script; item 07_17 is used in frames 2 and 4, so its
 * hooks carry a frame suffix.
 */
#pragma once
// Question 1012: the script lives in CTM1012.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1012_CALLBACKS(X) \
    X(Hook, OnMenuItem_07_12) \
    X(Hook, OnMenuItem_07_17_F2) \
    X(Hook, OnMenuItem_07_17_F4) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnLButtonDown_F4)

class CTM1012 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1012, CTM1012_CALLBACKS)
};
