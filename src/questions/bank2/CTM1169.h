#pragma once
// Question 1169: the script lives in CTM1169.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1169_CALLBACKS(X)

class CTM1169 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1169, CTM1169_CALLBACKS)
};
