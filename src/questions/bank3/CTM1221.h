/*
 * Declares the question class; the _F2 and _F3 suffixes match the frames of the edit and list in
 * kSetup.
 */
#pragma once
// Question 1221: the script lives in CTM1221.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1221_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_05_02) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnComboSelChange_F3)

class CTM1221 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1221, CTM1221_CALLBACKS)
};
