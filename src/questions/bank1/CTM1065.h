#pragma once
// Question 1065: the script lives in CTM1065.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1065_CALLBACKS(X)

class CTM1065 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1065, CTM1065_CALLBACKS)
};
