#pragma once
// Question 1173: the script lives in CTM1173.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1173_CALLBACKS(X) \
    X(Hook, OnMenuItem_04_01_01) \
    X(Hook, OnLButtonDown_F1)

class CTM1173 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1173, CTM1173_CALLBACKS)
};
