/*
 * Declares the question class from a hook list for frames 2 to 5; the plain area clicks on frames
 * 1 and 6 have no entry.
 */
#pragma once
// Question 1237: the script lives in CTM1237.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1237_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_06_08_03) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4) \
    X(Hook, OnEditChange_F5)

class CTM1237 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1237, CTM1237_CALLBACKS)
};
