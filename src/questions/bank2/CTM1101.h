/*
 * Declares the question class from one callback list, where a suffix such as _F3 matches step 3 in
 * the script.
 */
#pragma once
// Question 1101: the script lives in CTM1101.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1101_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_05_07_04) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMenuItem_05_08) \
    X(Hook, OnRButtonDown_F3)

class CTM1101 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1101, CTM1101_CALLBACKS)
};
