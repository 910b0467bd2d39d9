#pragma once
// Question 1078: the script lives in CTM1078.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1078_CALLBACKS(X)

class CTM1078 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1078, CTM1078_CALLBACKS)
};
