#pragma once
// Question 1011: the script lives in CTM1011.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1011_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_08_04) \
    X(Hook, OnLButtonDown_F1)

class CTM1011 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1011, CTM1011_CALLBACKS)
};
