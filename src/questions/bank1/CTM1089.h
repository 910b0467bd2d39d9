/*
 * Declares question 1089's class, with callbacks for the tolerance edit and two menus; the
 * keyboard alternative on frame 4 has no entry.
 */
#pragma once
// Question 1089: the script lives in CTM1089.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1089_CALLBACKS(X) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnMenuItem_05_04) \
    X(Hook, OnLButtonDown_F4) \
    X(Hook, OnMenuItem_06_06_02) \
    X(Hook, OnLButtonDown_F5)

class CTM1089 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1089, CTM1089_CALLBACKS)
};
