/*
 * Declares the class for question 1167; the _F suffixes match the steps of its setup, so
 * renumbering a step there means renaming here.
 */
#pragma once
// Question 1167: the script lives in CTM1167.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1167_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F4) \
    X(Hook, OnMenuItem_05_01) \
    X(Hook, OnLButtonDown_F5) \
    X(Hook, OnMenuItem_02_06) \
    X(Hook, OnLButtonDown_F9) \
    X(Hook, OnMenuItem_02_09) \
    X(Hook, OnEditChange_F2)

class CTM1167 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1167, CTM1167_CALLBACKS)
};
