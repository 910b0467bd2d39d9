/*
 * Declares question 1042 with hooks for its two menus; Ctrl+N and the edit boxes have no entry
 * here.
 */
#pragma once
// Question 1042: the script lives in CTM1042.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1042_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_15) \
    X(Hook, OnMenuItem_01_01) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F3)

class CTM1042 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1042, CTM1042_CALLBACKS)
};
