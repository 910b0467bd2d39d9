#pragma once
// Question 1138: the script lives in CTM1138.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1138_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_17) \
    X(Hook, OnCheckClick_F2)

class CTM1138 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1138, CTM1138_CALLBACKS)
};
