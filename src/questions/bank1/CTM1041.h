/*
 * Declares question 1041 with an item callback and a left-button hook for each menu, on frames 1
 * and 3.
 */
#pragma once
// Question 1041: the script lives in CTM1041.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1041_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_06) \
    X(Hook, OnMenuItem_02_15) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F3)

class CTM1041 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1041, CTM1041_CALLBACKS)
};
