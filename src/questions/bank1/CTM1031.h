#pragma once
// Question 1031: the script lives in CTM1031.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1031_CALLBACKS(X) \
    X(Hook, OnMenuItem_09_01) \
    X(Hook, OnLButtonDown_F1)

class CTM1031 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1031, CTM1031_CALLBACKS)
};
