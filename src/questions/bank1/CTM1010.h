#pragma once
// Question 1010: the script lives in CTM1010.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1010_CALLBACKS(X)

class CTM1010 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1010, CTM1010_CALLBACKS)
};
