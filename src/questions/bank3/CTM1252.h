#pragma once
// Question 1252: the script lives in CTM1252.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1252_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_01_07)

class CTM1252 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1252, CTM1252_CALLBACKS)
};
