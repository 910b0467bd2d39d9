/*
 * Declares the class that runs the q1024 script; frames 2 and 3 advance on a combo selection,
 * hence their two OnComboSelChange hooks.
 */
#pragma once
// Question 1024: the script lives in CTM1024.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1024_CALLBACKS(X) \
    X(Hook, OnMenuItem_01_01) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnComboSelChange_F2) \
    X(Hook, OnComboSelChange_F3)

class CTM1024 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1024, CTM1024_CALLBACKS)
};
