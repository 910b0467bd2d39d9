/*
 * Declares the question class from a hook list pairing the frame 1 menu with one edit hook for
 * each value box on frames 2 to 4.
 */
#pragma once
// Question 1247: the script lives in CTM1247.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1247_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_12_10) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4)

class CTM1247 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1247, CTM1247_CALLBACKS)
};
