#pragma once
// Question 1168: the script lives in CTM1168.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1168_CALLBACKS(X) \
    X(Hook, OnEditChange_F4)

class CTM1168 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1168, CTM1168_CALLBACKS)
};
