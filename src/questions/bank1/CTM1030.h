#pragma once
// Question 1030: the script lives in CTM1030.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1030_CALLBACKS(X) \
    X(Hook, OnMenuItem_09_08) \
    X(Unused, OnLButtonDown_F1)

class CTM1030 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1030, CTM1030_CALLBACKS)
};
