/*
 * Declares question 1034, whose edit-change hooks on frames 3 and 4 match the two EditBecomes
 * rows.
 */
#pragma once
// Question 1034: the script lives in CTM1034.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1034_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_01_03) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4)

class CTM1034 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1034, CTM1034_CALLBACKS)
};
