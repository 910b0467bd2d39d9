#pragma once
// Question 1143: the script lives in CTM1143.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1143_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_04)

class CTM1143 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1143, CTM1143_CALLBACKS)
};
