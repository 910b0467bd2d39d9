/*
 * Lists the hooks for the edit box of frame 4 and the menus of frames 7, 8 and 10; the shortcut
 * rows have no entry.
 */
#pragma once
// Question 1202: the script lives in CTM1202.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1202_CALLBACKS(X) \
    X(Hook, OnEditChange_F4) \
    X(Hook, OnLButtonDown_F7) \
    X(Hook, OnLButtonDown_F8) \
    X(Hook, OnLButtonDown_F10) \
    X(Hook, OnMenuItem_05_01) \
    X(Hook, OnMenuItem_02_06) \
    X(Hook, OnMenuItem_02_09)

class CTM1202 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1202, CTM1202_CALLBACKS)
};
