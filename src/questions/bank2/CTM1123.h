#pragma once
// Question 1123: the script lives in CTM1123.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1123_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_03)

class CTM1123 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1123, CTM1123_CALLBACKS)
};
