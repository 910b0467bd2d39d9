/*
 * Declares a question with no _F2 callback, because step 2 is a plain click without a kSetup
 * entry; the drag is step 3.
 */
#pragma once
// Question 1126: the script lives in CTM1126.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1126_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_04) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMouseMove_F3) \
    X(Hook, OnLButtonUp_F3)

class CTM1126 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1126, CTM1126_CALLBACKS)
};
