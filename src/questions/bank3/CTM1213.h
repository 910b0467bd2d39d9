#pragma once
// Question 1213: the script lives in CTM1213.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1213_CALLBACKS(X) \
    X(Hook, OnMenuItem_04_17)

class CTM1213 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1213, CTM1213_CALLBACKS)
};
