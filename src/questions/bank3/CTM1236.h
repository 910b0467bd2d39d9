/*
 * Builds the question class from one hook list covering a mouse press, a menu item and edit
 * changes on frames 2 to 4.
 */
#pragma once
// Question 1236: the script lives in CTM1236.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1236_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_06_01) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4)

class CTM1236 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1236, CTM1236_CALLBACKS)
};
