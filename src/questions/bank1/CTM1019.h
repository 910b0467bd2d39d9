/*
 * Declares the class that runs the q1019 script, with one item hook and one button-down hook per
 * frame.
 */
#pragma once
// Question 1019: the script lives in CTM1019.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1019_CALLBACKS(X) \
    X(Hook, OnMenuItem_08_08) \
    X(Hook, OnMenuItem_08_14) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F2)

class CTM1019 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1019, CTM1019_CALLBACKS)
};
