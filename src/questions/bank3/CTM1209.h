#pragma once
// Question 1209: the script lives in CTM1209.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1209_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_07_09)

class CTM1209 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1209, CTM1209_CALLBACKS)
};
