/*
 * Declares a question with callbacks for steps 1 to 4; the closing click of step 5 has none of its
 * own.
 */
#pragma once
// Question 1120: the script lives in CTM1120.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1120_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_01) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4)

class CTM1120 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1120, CTM1120_CALLBACKS)
};
