#pragma once
// Question 1219: the script lives in CTM1219.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1219_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_05_05) \
    X(Hook, OnCheckClick_F2)

class CTM1219 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1219, CTM1219_CALLBACKS)
};
