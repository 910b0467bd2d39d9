#pragma once
// Question 1164: the script lives in CTM1164.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1164_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F7) \
    X(Hook, OnMenuItem_02_10)

class CTM1164 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1164, CTM1164_CALLBACKS)
};
