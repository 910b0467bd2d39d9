/*
 * Declares the question class from hooks for the menu, list and check box; the Ctrl+Shift+S
 * alternative has no entry.
 */
#pragma once
// Question 1251: the script lives in CTM1251.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1251_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_01_07) \
    X(Hook, OnComboSelChange_F2) \
    X(Hook, OnCheckClick_F3)

class CTM1251 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1251, CTM1251_CALLBACKS)
};
