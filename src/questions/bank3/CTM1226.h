/*
 * Declares the question class; the button hook is _F4 because this script's menu sits on frame 4.
 */
#pragma once
// Question 1226: the script lives in CTM1226.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1226_CALLBACKS(X) \
    X(Hook, OnEditChange_F1) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnLButtonDown_F4) \
    X(Hook, OnMenuItem_06_11_06)

class CTM1226 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1226, CTM1226_CALLBACKS)
};
