#pragma once
// Question 1189: the script lives in CTM1189.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1189_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_06_03)

class CTM1189 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1189, CTM1189_CALLBACKS)
};
