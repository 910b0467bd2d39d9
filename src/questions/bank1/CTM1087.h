/*
 * Declares question 1087's class. Frames 2, 3 and 4 each carry the three drawing callbacks, and
 * frame 3's press callback covers both its drawing and its click; the menu adds two more.
 */
#pragma once
// Question 1087: the script lives in CTM1087.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1087_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Paint, OnDrawPaint_F2) \
    X(Hook, OnDrawRelease_F2) \
    X(Hook, OnLButtonDown_F3) \
    X(Paint, OnDrawPaint_F3) \
    X(Hook, OnDrawRelease_F3) \
    X(Hook, OnLButtonDown_F4) \
    X(Paint, OnDrawPaint_F4) \
    X(Hook, OnDrawRelease_F4) \
    X(Hook, OnMenuItem_05_07_02) \
    X(Hook, OnLButtonDown_F5)

class CTM1087 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1087, CTM1087_CALLBACKS)
};
