#pragma once
// Question 1017: the script lives in CTM1017.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1017_CALLBACKS(X) \
    X(Hook, OnMenuItem_08_05) \
    X(Hook, OnLButtonDown_F1)

class CTM1017 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1017, CTM1017_CALLBACKS)
};
