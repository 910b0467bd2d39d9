#pragma once
// Question 1161: the script lives in CTM1161.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1161_CALLBACKS(X)

class CTM1161 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1161, CTM1161_CALLBACKS)
};
