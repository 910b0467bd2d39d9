/*
 * Declares the question class; the item hook's suffix repeats the string "06_03_08" used in kSetup
 * and kRows, so they change together.
 */
#pragma once
// Question 1234: the script lives in CTM1234.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1234_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_03_08) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4)

class CTM1234 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1234, CTM1234_CALLBACKS)
};
