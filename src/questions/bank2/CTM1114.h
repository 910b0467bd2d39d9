/*
 * Declares a question whose menu callbacks serve step 1 and whose three edit callbacks serve steps
 * 2 to 4.
 */
#pragma once
// Question 1114: the script lives in CTM1114.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1114_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_09) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4)

class CTM1114 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1114, CTM1114_CALLBACKS)
};
