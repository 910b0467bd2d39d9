#pragma once
// Question 1159: the script lives in CTM1159.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1159_CALLBACKS(X)

class CTM1159 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1159, CTM1159_CALLBACKS)
};
