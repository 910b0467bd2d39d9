/*
 * Declares question 1085's class, with callbacks for the flyout press, the style combo and the
 * menu on frame 4.
 */
#pragma once
// Question 1085: the script lives in CTM1085.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1085_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnComboSelChange_F2) \
    X(Hook, OnMenuItem_05_07_03) \
    X(Hook, OnLButtonDown_F4)

class CTM1085 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1085, CTM1085_CALLBACKS)
};
