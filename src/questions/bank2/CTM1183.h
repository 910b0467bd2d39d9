#pragma once
// Question 1183: the script lives in CTM1183.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1183_CALLBACKS(X) \
    X(Hook, OnMenuItem_04_24) \
    X(Hook, OnLButtonDown_F2)

class CTM1183 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1183, CTM1183_CALLBACKS)
};
