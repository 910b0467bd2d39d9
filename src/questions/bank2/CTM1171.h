#pragma once
// Question 1171: the script lives in CTM1171.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1171_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_01_01)

class CTM1171 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1171, CTM1171_CALLBACKS)
};
