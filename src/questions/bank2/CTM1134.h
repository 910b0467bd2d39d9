#pragma once
// Question 1134: the script lives in CTM1134.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1134_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_03_02_06) \
    X(Hook, OnEditChange_F3)

class CTM1134 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1134, CTM1134_CALLBACKS)
};
