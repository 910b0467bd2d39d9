#pragma once
// Question 1133: the script lives in CTM1133.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1133_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_06) \
    X(Hook, OnEditChange_F2)

class CTM1133 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1133, CTM1133_CALLBACKS)
};
