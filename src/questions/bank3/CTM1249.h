/*
 * Declares the question class from a hook list; both frames click item 06_13_03, so the frame
 * suffix keeps the names apart.
 */
#pragma once
// Question 1249: the script lives in CTM1249.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1249_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_13_03_F1) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_06_13_03_F2)

class CTM1249 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1249, CTM1249_CALLBACKS)
};
