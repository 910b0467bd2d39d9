#pragma once
// Question 1132: the script lives in CTM1132.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1132_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_07) \
    X(Hook, OnEditChange_F2)

class CTM1132 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1132, CTM1132_CALLBACKS)
};
