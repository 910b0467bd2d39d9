/*
 * Declares question 1100's class, with two callbacks for each menu; the shortcuts and the radius
 * edit need no entry.
 */
#pragma once
// Question 1100: the script lives in CTM1100.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1100_CALLBACKS(X) \
    X(Hook, OnMenuItem_05_06) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_05_04) \
    X(Hook, OnLButtonDown_F3)

class CTM1100 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1100, CTM1100_CALLBACKS)
};
