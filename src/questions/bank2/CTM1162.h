#pragma once
// Question 1162: the script lives in CTM1162.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1162_CALLBACKS(X) \
    X(Hook, OnMenuItem_04_13_01) \
    X(Hook, OnRButtonDown_F3)

class CTM1162 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1162, CTM1162_CALLBACKS)
};
