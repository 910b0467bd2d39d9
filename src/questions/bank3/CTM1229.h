/*
 * Declares the question class; each of the three edits has its own frame, hence separate change
 * hooks _F2 to _F4.
 */
#pragma once
// Question 1229: the script lives in CTM1229.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1229_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_02_04) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4)

class CTM1229 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1229, CTM1229_CALLBACKS)
};
