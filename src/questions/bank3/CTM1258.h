/*
 * Declares the class of question 1258 and lists, once and as an X-macro, the hook callbacks it
 * has.
 */
#pragma once
// Question 1258: the script lives in CTM1258.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1258_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_01_07) \
    X(Hook, OnMenuItem_01_06) \
    X(Hook, OnComboSelChange_F2)

class CTM1258 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1258, CTM1258_CALLBACKS)
};
