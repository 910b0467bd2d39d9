#pragma once
// Question 1091: the script lives in CTM1091.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1091_CALLBACKS(X) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnMenuItem_05_09) \
    X(Hook, OnLButtonDown_F4)

class CTM1091 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1091, CTM1091_CALLBACKS)
};
