#pragma once
// Question 1160: the script lives in CTM1160.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1160_CALLBACKS(X)

class CTM1160 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1160, CTM1160_CALLBACKS)
};
