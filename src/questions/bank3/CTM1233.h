/*
 * Declares the question class; moving an edit to another frame in kSetup means renaming its _F2 to
 * _F4 hook here.
 */
#pragma once
// Question 1233: the script lives in CTM1233.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1233_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_03_01) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4)

class CTM1233 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1233, CTM1233_CALLBACKS)
};
