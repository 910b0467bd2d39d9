/*
 * Declares a question where _F2 and _F3 follow the Edit entries, so a renumbered step needs a
 * renamed callback.
 */
#pragma once
// Question 1121: the script lives in CTM1121.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1121_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_01) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3)

class CTM1121 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1121, CTM1121_CALLBACKS)
};
