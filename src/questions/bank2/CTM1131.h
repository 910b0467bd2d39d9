/*
 * Declares a question whose two edit callbacks differ only in step number, _F2 and _F3, matching
 * the order of typing.
 */
#pragma once
// Question 1131: the script lives in CTM1131.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1131_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_06) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3)

class CTM1131 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1131, CTM1131_CALLBACKS)
};
