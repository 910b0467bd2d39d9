#pragma once
// Question 1141: the script lives in CTM1141.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1141_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_04)

class CTM1141 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1141, CTM1141_CALLBACKS)
};
