#pragma once
// Question 1038: the script lives in CTM1038.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1038_CALLBACKS(X)

class CTM1038 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1038, CTM1038_CALLBACKS)
};
