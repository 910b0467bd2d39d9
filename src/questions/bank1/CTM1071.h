#pragma once
// Question 1071: the script lives in CTM1071.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1071_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnEditChange_F4)

class CTM1071 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1071, CTM1071_CALLBACKS)
};
