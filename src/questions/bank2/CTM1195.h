#pragma once
// Question 1195: the script lives in CTM1195.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1195_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_11_01)

class CTM1195 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1195, CTM1195_CALLBACKS)
};
