/*
 * Declares a question with a pair of menu callbacks for step 1 and one change callback for each of
 * three edit boxes.
 */
#pragma once
// Question 1129: the script lives in CTM1129.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1129_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_05) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4)

class CTM1129 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1129, CTM1129_CALLBACKS)
};
