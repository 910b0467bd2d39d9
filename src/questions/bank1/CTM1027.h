#pragma once
// Question 1027: the script lives in CTM1027.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1027_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_01_02) \
    X(Hook, OnLButtonDown_F1)

class CTM1027 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1027, CTM1027_CALLBACKS)
};
