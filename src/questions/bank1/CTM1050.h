/*
 * Declares question 1050 with edit hooks for frames 4 to 6 and drawing callbacks for frame 8;
 * frame 2's boxes are checked by a click.
 */
#pragma once
// Question 1050: the script lives in CTM1050.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1050_CALLBACKS(X) \
    X(Hook, OnEditChange_F4) \
    X(Hook, OnEditChange_F5) \
    X(Hook, OnEditChange_F6) \
    X(Hook, OnLButtonDown_F8) \
    X(Paint, OnDrawPaint_F8) \
    X(Hook, OnDrawRelease_F8)

class CTM1050 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1050, CTM1050_CALLBACKS)
};
