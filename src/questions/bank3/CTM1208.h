/*
 * Lists the hooks for the menu of frame 1 and the number fields of frames 3 to 5.
 */
#pragma once
// Question 1208: the script lives in CTM1208.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1208_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_07_05) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4) \
    X(Hook, OnEditChange_F5)

class CTM1208 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1208, CTM1208_CALLBACKS)
};
