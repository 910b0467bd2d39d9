#pragma once
// Question 1022: the script lives in CTM1022.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1022_CALLBACKS(X) \
    X(Hook, OnMenuItem_08_07) \
    X(Unused, OnLButtonDown_F1)

class CTM1022 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1022, CTM1022_CALLBACKS)
};
