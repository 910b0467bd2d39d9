#pragma once
// Question 1157: the script lives in CTM1157.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1157_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1)

class CTM1157 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1157, CTM1157_CALLBACKS)
};
