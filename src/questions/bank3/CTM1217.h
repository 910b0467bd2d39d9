#pragma once
// Question 1217: the script lives in CTM1217.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1217_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_04_02) \
    X(Hook, OnEditChange_F2)

class CTM1217 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1217, CTM1217_CALLBACKS)
};
