#pragma once
// Question 1166: the script lives in CTM1166.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1166_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F5) \
    X(Hook, OnMenuItem_03_02_08)

class CTM1166 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1166, CTM1166_CALLBACKS)
};
