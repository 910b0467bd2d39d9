#pragma once
// Question 1144: the script lives in CTM1144.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1144_CALLBACKS(X)

class CTM1144 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1144, CTM1144_CALLBACKS)
};
