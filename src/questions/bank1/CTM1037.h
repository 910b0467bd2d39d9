/*
 * Declares question 1037, where item 03_06 occurs on two frames, so its callbacks carry the
 * suffixes F1 and F4 to stay distinct.
 */
#pragma once
// Question 1037: the script lives in CTM1037.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1037_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_06_F1) \
    X(Hook, OnMenuItem_03_01_10) \
    X(Hook, OnMenuItem_03_06_F4) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnLButtonDown_F4)

class CTM1037 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1037, CTM1037_CALLBACKS)
};
