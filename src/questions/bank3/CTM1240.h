/*
 * Declares the question class from a list that CTM1240.cpp passes on with the script, so a renamed
 * hook changes in one place.
 */
#pragma once
// Question 1240: the script lives in CTM1240.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1240_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_09_03) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4)

class CTM1240 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1240, CTM1240_CALLBACKS)
};
