#pragma once
// Question 1044: the script lives in CTM1044.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1044_CALLBACKS(X)

class CTM1044 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1044, CTM1044_CALLBACKS)
};
