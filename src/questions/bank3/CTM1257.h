/*
 * Declares the question class from a hook list; frame 3 has no edit hook because its name box is
 * tested only on the click.
 */
#pragma once
// Question 1257: the script lives in CTM1257.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1257_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_02_01) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_01_07) \
    X(Hook, OnEditChange_F4)

class CTM1257 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1257, CTM1257_CALLBACKS)
};
