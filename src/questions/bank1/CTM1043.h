#pragma once
// Question 1043: the script lives in CTM1043.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1043_CALLBACKS(X)

class CTM1043 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1043, CTM1043_CALLBACKS)
};
