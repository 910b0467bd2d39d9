/*
 * Gives the question class its step 2 hooks: right press, left press, move and release.
 */
#pragma once
// Question 1151: the script lives in CTM1151.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1151_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F2) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMouseMove_F2) \
    X(Hook, OnLButtonUp_F2)

class CTM1151 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1151, CTM1151_CALLBACKS)
};
