#pragma once
// Question 1007: the script lives in CTM1007.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1007_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_21_05) \
    X(Hook, OnLButtonDown_F1)

class CTM1007 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1007, CTM1007_CALLBACKS)
};
