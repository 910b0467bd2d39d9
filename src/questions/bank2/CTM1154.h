/*
 * Connects the question class to its hooks, whose F suffix is the step: 1 and 9 for popups, 2 and
 * 7 for menus, 3 for the combo.
 */
#pragma once
// Question 1154: the script lives in CTM1154.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1154_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_03_01_01) \
    X(Hook, OnLButtonDown_F7) \
    X(Hook, OnMenuItem_03_01_02) \
    X(Hook, OnLButtonDown_F9) \
    X(Hook, OnComboSelChange_F3)

class CTM1154 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1154, CTM1154_CALLBACKS)
};
