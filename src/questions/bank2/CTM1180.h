#pragma once
// Question 1180: the script lives in CTM1180.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1180_CALLBACKS(X)

class CTM1180 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1180, CTM1180_CALLBACKS)
};
