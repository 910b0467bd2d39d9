#pragma once
// Question 1090: the script lives in CTM1090.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1090_CALLBACKS(X) \
    X(Hook, OnMenuItem_02_12) \
    X(Hook, OnLButtonDown_F4)

class CTM1090 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1090, CTM1090_CALLBACKS)
};
