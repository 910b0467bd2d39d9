/*
 * Lists the hooks for the lists, fields, popup and menu; the button hook of frame 6 goes with the
 * popup, that of frame 11 with the menu.
 */
#pragma once
// Question 1206: the script lives in CTM1206.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1206_CALLBACKS(X) \
    X(Hook, OnComboSelChange_F1) \
    X(Hook, OnComboSelChange_F2) \
    X(Hook, OnComboSelChange_F4) \
    X(Hook, OnComboSelChange_F7) \
    X(Hook, OnLButtonDown_F6) \
    X(Hook, OnEditChange_F8) \
    X(Hook, OnEditChange_F9) \
    X(Hook, OnLButtonDown_F11) \
    X(Hook, OnMenuItem_04_11_01)

class CTM1206 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1206, CTM1206_CALLBACKS)
};
