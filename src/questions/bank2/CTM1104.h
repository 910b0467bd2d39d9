#pragma once
// Question 1104: the script lives in CTM1104.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1104_CALLBACKS(X)

class CTM1104 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1104, CTM1104_CALLBACKS)
};
