/*
 * Declares the question class; its hooks stop at the list on frame 4, and the three area clicks
 * add none.
 */
#pragma once
// Question 1218: the script lives in CTM1218.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1218_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_05_03) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnComboSelChange_F4)

class CTM1218 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1218, CTM1218_CALLBACKS)
};
