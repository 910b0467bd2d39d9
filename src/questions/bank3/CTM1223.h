/*
 * Declares the question class; button hooks exist for menu frames 1, 3 and 6, while frame 4's text
 * is tested on the click.
 */
#pragma once
// Question 1223: the script lives in CTM1223.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1223_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnLButtonDown_F6) \
    X(Hook, OnMenuItem_03_01_02) \
    X(Hook, OnMenuItem_01_07) \
    X(Hook, OnMenuItem_06_11_05)

class CTM1223 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1223, CTM1223_CALLBACKS)
};
