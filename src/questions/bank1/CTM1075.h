#pragma once
// Question 1075: the script lives in CTM1075.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1075_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_06) \
    X(Hook, OnLButtonDown_F4)

class CTM1075 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1075, CTM1075_CALLBACKS)
};
