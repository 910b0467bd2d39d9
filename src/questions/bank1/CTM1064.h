/*
 * Declares a scripted question with no edit-change hooks, because its edits are read when a later
 * click is tested.
 */
#pragma once
// Question 1064: the script lives in CTM1064.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1064_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_06) \
    X(Hook, OnMenuItem_02_16) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F3)

class CTM1064 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1064, CTM1064_CALLBACKS)
};
