/*
 * Declares the question class from a single hook list, which the .cpp hands to CTM_SCRIPTED_DEFINE
 * as well.
 */
#pragma once
// Question 1215: the script lives in CTM1215.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1215_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_04_04) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnCheckClick_F3)

class CTM1215 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1215, CTM1215_CALLBACKS)
};
