#pragma once
// Question 1029: the script lives in CTM1029.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1029_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_01_06) \
    X(Hook, OnLButtonDown_F1)

class CTM1029 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1029, CTM1029_CALLBACKS)
};
