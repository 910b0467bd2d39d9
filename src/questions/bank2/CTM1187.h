#pragma once
// Question 1187: the script lives in CTM1187.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1187_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_18)

class CTM1187 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1187, CTM1187_CALLBACKS)
};
