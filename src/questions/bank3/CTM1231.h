/*
 * Declares the question class; two menus on successive frames give two pairs of button and item
 * hooks, before the radio hook.
 */
#pragma once
// Question 1231: the script lives in CTM1231.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1231_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_11_01) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_06_02_05) \
    X(Hook, OnCheckClick_F3)

class CTM1231 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1231, CTM1231_CALLBACKS)
};
