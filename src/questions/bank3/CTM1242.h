#pragma once
// Question 1242: the script lives in CTM1242.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1242_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_10_02)

class CTM1242 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1242, CTM1242_CALLBACKS)
};
