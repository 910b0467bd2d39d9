#pragma once
// Question 1163: the script lives in CTM1163.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1163_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F8) \
    X(Hook, OnMenuItem_02_10)

class CTM1163 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1163, CTM1163_CALLBACKS)
};
