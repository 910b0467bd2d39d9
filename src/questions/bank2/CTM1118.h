/*
 * Declares a question whose callback list is handed over twice, here to the class and again to
 * CTM_SCRIPTED_DEFINE in the source.
 */
#pragma once
// Question 1118: the script lives in CTM1118.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1118_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_11) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4)

class CTM1118 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1118, CTM1118_CALLBACKS)
};
