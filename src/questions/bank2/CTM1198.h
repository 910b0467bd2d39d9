#pragma once
// Question 1198: the script lives in CTM1198.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1198_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F3) \
    X(Hook, OnMenuItem_02_14_11)

class CTM1198 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1198, CTM1198_CALLBACKS)
};
