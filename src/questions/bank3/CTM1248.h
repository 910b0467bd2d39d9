#pragma once
// Question 1248: the script lives in CTM1248.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1248_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_13_04) \
    X(Hook, OnEditChange_F2)

class CTM1248 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1248, CTM1248_CALLBACKS)
};
