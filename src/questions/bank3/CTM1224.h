#pragma once
// Question 1224: the script lives in CTM1224.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1224_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_11_02)

class CTM1224 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1224, CTM1224_CALLBACKS)
};
