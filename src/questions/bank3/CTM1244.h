#pragma once
// Question 1244: the script lives in CTM1244.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1244_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_10_03) \
    X(Hook, OnEditChange_F2)

class CTM1244 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1244, CTM1244_CALLBACKS)
};
