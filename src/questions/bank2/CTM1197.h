#pragma once
// Question 1197: the script lives in CTM1197.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1197_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_04_26_01)

class CTM1197 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1197, CTM1197_CALLBACKS)
};
