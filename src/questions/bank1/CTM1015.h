#pragma once
// Question 1015: the script lives in CTM1015.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1015_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_21_06) \
    X(Hook, OnLButtonDown_F1)

class CTM1015 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1015, CTM1015_CALLBACKS)
};
