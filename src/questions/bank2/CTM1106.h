#pragma once
// Question 1106: the script lives in CTM1106.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1106_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMenuItem_05_12)

class CTM1106 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1106, CTM1106_CALLBACKS)
};
