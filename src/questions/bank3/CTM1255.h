#pragma once
// Question 1255: the script lives in CTM1255.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1255_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_01_07) \
    X(Hook, OnComboSelChange_F2)

class CTM1255 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1255, CTM1255_CALLBACKS)
};
