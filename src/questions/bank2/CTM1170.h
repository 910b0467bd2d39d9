#pragma once
// Question 1170: the script lives in CTM1170.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1170_CALLBACKS(X)

class CTM1170 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1170, CTM1170_CALLBACKS)
};
