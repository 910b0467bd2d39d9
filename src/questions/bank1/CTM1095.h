/*
 * Declares question 1095's class, with right-press callbacks for the flyouts on frames 1 and 5 and
 * others for the edit and menu.
 */
#pragma once
// Question 1095: the script lives in CTM1095.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1095_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnMenuItem_05_04) \
    X(Hook, OnLButtonDown_F4) \
    X(Hook, OnRButtonDown_F5)

class CTM1095 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1095, CTM1095_CALLBACKS)
};
