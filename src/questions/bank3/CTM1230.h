#pragma once
// Question 1230: the script lives in CTM1230.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1230_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_02_06)

class CTM1230 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1230, CTM1230_CALLBACKS)
};
