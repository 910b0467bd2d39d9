#pragma once
// Question 1021: the script lives in CTM1021.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1021_CALLBACKS(X) \
    X(Hook, OnMenuItem_08_20) \
    X(Hook, OnLButtonDown_F1)

class CTM1021 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1021, CTM1021_CALLBACKS)
};
