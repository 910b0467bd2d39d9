/*
 * Declares question 1079's class and lists its callbacks: the frame 1 menu needs two, and each
 * radio page needs one.
 */
#pragma once
// Question 1079: the script lives in CTM1079.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1079_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_21_03) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnCheckClick_F2) \
    X(Hook, OnCheckClick_F3)

class CTM1079 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1079, CTM1079_CALLBACKS)
};
