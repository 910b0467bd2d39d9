#pragma once
// Question 1014: the script lives in CTM1014.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1014_CALLBACKS(X)

class CTM1014 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1014, CTM1014_CALLBACKS)
};
