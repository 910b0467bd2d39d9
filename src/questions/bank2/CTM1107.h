/*
 * Declares the question class; steps 4, 6 and 7 each pair a button callback with a menu item, and
 * step 1 has its right click.
 */
#pragma once
// Question 1107: the script lives in CTM1107.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1107_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnLButtonDown_F4) \
    X(Hook, OnMenuItem_02_12) \
    X(Hook, OnLButtonDown_F6) \
    X(Hook, OnMenuItem_05_04) \
    X(Hook, OnLButtonDown_F7) \
    X(Hook, OnMenuItem_02_10)

class CTM1107 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1107, CTM1107_CALLBACKS)
};
