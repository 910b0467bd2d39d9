#pragma once
// Question 1136: the script lives in CTM1136.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1136_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_14)

class CTM1136 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1136, CTM1136_CALLBACKS)
};
