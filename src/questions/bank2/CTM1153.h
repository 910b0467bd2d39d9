#pragma once
// Question 1153: the script lives in CTM1153.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1153_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_25) \
    X(Hook, OnLButtonDown_F4)

class CTM1153 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1153, CTM1153_CALLBACKS)
};
