/*
 * Declares the question class; steps 2 and 4, which check dialog fields, have no callbacks in the
 * list.
 */
#pragma once
// Question 1103: the script lives in CTM1103.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1103_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_05_07_02) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMenuItem_02_12)

class CTM1103 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1103, CTM1103_CALLBACKS)
};
