/*
 * Declares the class for question 1165, with one callback list that feeds both its declaration
 * here and its definition.
 */
#pragma once
// Question 1165: the script lives in CTM1165.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1165_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_04_13_01) \
    X(Hook, OnRButtonDown_F2)

class CTM1165 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1165, CTM1165_CALLBACKS)
};
