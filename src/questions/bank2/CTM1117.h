#pragma once
// Question 1117: the script lives in CTM1117.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1117_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_15) \
    X(Hook, OnEditChange_F2)

class CTM1117 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1117, CTM1117_CALLBACKS)
};
