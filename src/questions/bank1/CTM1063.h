/*
 * Declares a scripted question where menu steps 1 and 3 each pair an item hook with a left-press
 * hook.
 */
#pragma once
// Question 1063: the script lives in CTM1063.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1063_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_16) \
    X(Hook, OnMenuItem_05_02) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnRButtonDown_F4)

class CTM1063 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1063, CTM1063_CALLBACKS)
};
