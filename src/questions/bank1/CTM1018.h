#pragma once
// Question 1018: the script lives in CTM1018.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1018_CALLBACKS(X) \
    X(Hook, OnMenuItem_08_14) \
    X(Hook, OnRButtonDown_F2) \
    X(Unused, OnLButtonDown_F1)

class CTM1018 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1018, CTM1018_CALLBACKS)
};
