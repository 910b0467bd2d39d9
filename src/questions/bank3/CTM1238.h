/*
 * Declares the question class from one hook list. Item 06_08_06 is clicked on frames 4, 7 and 10,
 * so its hooks carry a frame suffix to keep their names distinct.
 */
#pragma once
// Question 1238: the script lives in CTM1238.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1238_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_08_04) \
    X(Hook, OnLButtonDown_F4) \
    X(Hook, OnMenuItem_06_08_06_F4) \
    X(Hook, OnLButtonDown_F7) \
    X(Hook, OnMenuItem_06_08_06_F7) \
    X(Hook, OnLButtonDown_F10) \
    X(Hook, OnMenuItem_06_08_06_F10) \
    X(Hook, OnLButtonDown_F13) \
    X(Hook, OnMenuItem_03_02_08)

class CTM1238 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1238, CTM1238_CALLBACKS)
};
