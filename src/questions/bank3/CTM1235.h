#pragma once
// Question 1235: the script lives in CTM1235.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1235_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_06_02)

class CTM1235 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1235, CTM1235_CALLBACKS)
};
