#pragma once
// Question 1119: the script lives in CTM1119.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1119_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_01) \
    X(Hook, OnMenuItem_03_02_02)

class CTM1119 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1119, CTM1119_CALLBACKS)
};
