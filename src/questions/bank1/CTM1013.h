#pragma once
// Question 1013: the script lives in CTM1013.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1013_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_06) \
    X(Hook, OnLButtonDown_F1)

class CTM1013 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1013, CTM1013_CALLBACKS)
};
