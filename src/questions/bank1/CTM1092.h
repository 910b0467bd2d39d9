/*
 * Declares question 1092's class, with two callbacks for each menu, on frames 3 and 8, and one for
 * each edit on frames 4 to 6.
 */
#pragma once
// Question 1092: the script lives in CTM1092.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1092_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_02_01) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnEditChange_F4) \
    X(Hook, OnEditChange_F5) \
    X(Hook, OnEditChange_F6) \
    X(Hook, OnMenuItem_05_02) \
    X(Hook, OnLButtonDown_F8)

class CTM1092 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1092, CTM1092_CALLBACKS)
};
