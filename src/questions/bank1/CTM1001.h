/*
 * Declares the class that runs the q1001 script; its button-down hooks cover frames 1 and 4, which
 * have menus.
 */
#pragma once
// Question 1001: the script lives in CTM1001.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1001_CALLBACKS(X) \
    X(Hook, OnMenuItem_01_02) \
    X(Hook, OnMenuItem_02_21_01) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F4)

class CTM1001 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1001, CTM1001_CALLBACKS)
};
