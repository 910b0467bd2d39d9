/*
 * Declares the question class from a hook list; moving a value box to another frame means renaming
 * its OnEditChange entry to match.
 */
#pragma once
// Question 1246: the script lives in CTM1246.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1246_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_12_07) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4)

class CTM1246 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1246, CTM1246_CALLBACKS)
};
