/*
 * Declares question 1025 and lists its callbacks: two menu items and the left-button entries for
 * frames 1 and 5.
 */
#pragma once
// Question 1025: the script lives in CTM1025.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1025_CALLBACKS(X) \
    X(Hook, OnMenuItem_01_02) \
    X(Hook, OnMenuItem_01_05) \
    X(Hook, OnLButtonDown_F1) \
    X(Unused, OnLButtonDown_F5)

class CTM1025 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1025, CTM1025_CALLBACKS)
};
