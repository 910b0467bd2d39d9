#pragma once
// Question 1220: the script lives in CTM1220.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1220_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_05_11) \
    X(Hook, OnEditChange_F2)

class CTM1220 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1220, CTM1220_CALLBACKS)
};
