/*
 * Declares the class for question 1190, with a click and an item callback for each of the menus at
 * steps 2, 3 and 5.
 */
#pragma once
// Question 1190: the script lives in CTM1190.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1190_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_05_01) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMenuItem_02_06) \
    X(Hook, OnLButtonDown_F5) \
    X(Hook, OnMenuItem_02_09)

class CTM1190 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1190, CTM1190_CALLBACKS)
};
