/*
 * Declares the class for question 1176, whose callbacks pair a left click with a menu item for
 * steps 2 and 4.
 */
#pragma once
// Question 1176: the script lives in CTM1176.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1176_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_04_01_02) \
    X(Hook, OnMenuItem_04_02) \
    X(Hook, OnLButtonDown_F4)

class CTM1176 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1176, CTM1176_CALLBACKS)
};
