#pragma once
// Question 1093: the script lives in CTM1093.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1093_CALLBACKS(X) \
    X(Hook, OnMenuItem_05_07_02) \
    X(Hook, OnLButtonDown_F3)

class CTM1093 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1093, CTM1093_CALLBACKS)
};
