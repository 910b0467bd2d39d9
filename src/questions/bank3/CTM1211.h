#pragma once
// Question 1211: the script lives in CTM1211.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1211_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_04_05_15) \
    X(Hook, OnRButtonDown_F2)

class CTM1211 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1211, CTM1211_CALLBACKS)
};
