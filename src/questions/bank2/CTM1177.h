#pragma once
// Question 1177: the script lives in CTM1177.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1177_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_04_03) \
    X(Hook, OnRButtonDown_F2)

class CTM1177 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1177, CTM1177_CALLBACKS)
};
