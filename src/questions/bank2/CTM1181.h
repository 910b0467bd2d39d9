#pragma once
// Question 1181: the script lives in CTM1181.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1181_CALLBACKS(X)

class CTM1181 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1181, CTM1181_CALLBACKS)
};
