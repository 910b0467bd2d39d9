#pragma once
// Question 1006: the script lives in CTM1006.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1006_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_21_01) \
    X(Hook, OnLButtonDown_F1)

class CTM1006 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1006, CTM1006_CALLBACKS)
};
