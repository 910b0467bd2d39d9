#pragma once
// Question 1039: the script lives in CTM1039.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1039_CALLBACKS(X)

class CTM1039 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1039, CTM1039_CALLBACKS)
};
