#pragma once
// Question 1054: the script lives in CTM1054.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1054_CALLBACKS(X) \
    X(Hook, OnRButtonDown_F1) \
    X(Hook, OnEditChange_F4) \
    X(Hook, OnCheckClick_F5)

class CTM1054 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1054, CTM1054_CALLBACKS)
};
