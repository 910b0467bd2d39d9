/*
 * Declares a question that uses the same menu item at steps 2, 6 and 10, so those item callbacks
 * carry a step suffix to stay distinct.
 */
#pragma once
// Question 1122: the script lives in CTM1122.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1122_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_03_02_01_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnLButtonDown_F6) \
    X(Hook, OnMenuItem_03_02_01_F6) \
    X(Hook, OnEditChange_F7) \
    X(Hook, OnLButtonDown_F10) \
    X(Hook, OnMenuItem_03_02_01_F10) \
    X(Hook, OnEditChange_F11)

class CTM1122 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1122, CTM1122_CALLBACKS)
};
