#pragma once
// Question 1137: the script lives in CTM1137.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1137_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_16) \
    X(Hook, OnEditChange_F2)

class CTM1137 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1137, CTM1137_CALLBACKS)
};
