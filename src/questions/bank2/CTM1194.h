#pragma once
// Question 1194: the script lives in CTM1194.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1194_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_04_22) \
    X(Hook, OnCheckClick_F3)

class CTM1194 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1194, CTM1194_CALLBACKS)
};
