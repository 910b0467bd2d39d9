/*
 * Declares the question class with one check hook per radio group, on frames 2 and 3, not per
 * button.
 */
#pragma once
// Question 1228: the script lives in CTM1228.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1228_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_02_03) \
    X(Hook, OnCheckClick_F2) \
    X(Hook, OnCheckClick_F3)

class CTM1228 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1228, CTM1228_CALLBACKS)
};
