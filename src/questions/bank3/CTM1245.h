/*
 * Declares the question class from a hook list whose frame suffixes match the menu on frame 2 and
 * the edits on frames 3 to 5.
 */
#pragma once
// Question 1245: the script lives in CTM1245.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1245_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_06_12_06) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4) \
    X(Hook, OnEditChange_F5)

class CTM1245 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1245, CTM1245_CALLBACKS)
};
