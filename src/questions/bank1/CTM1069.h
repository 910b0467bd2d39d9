#pragma once
// Question 1069: the script lives in CTM1069.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1069_CALLBACKS(X) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnMenuItem_06_04_02) \
    X(Hook, OnLButtonDown_F4)

class CTM1069 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1069, CTM1069_CALLBACKS)
};
