/*
 * Declares the question class from a hook list for frames 3 to 6; the keyboard alternative on
 * frame 3 has no entry of its own.
 */
#pragma once
// Question 1241: the script lives in CTM1241.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1241_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMenuItem_05_04) \
    X(Hook, OnLButtonDown_F4) \
    X(Hook, OnMenuItem_06_09_04) \
    X(Hook, OnEditChange_F5) \
    X(Hook, OnEditChange_F6)

class CTM1241 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1241, CTM1241_CALLBACKS)
};
