#pragma once
// Question 1225: the script lives in CTM1225.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1225_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_11_04) \
    X(Hook, OnCheckClick_F2)

class CTM1225 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1225, CTM1225_CALLBACKS)
};
