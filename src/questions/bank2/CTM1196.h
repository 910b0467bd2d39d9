#pragma once
// Question 1196: the script lives in CTM1196.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1196_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_04_26_03)

class CTM1196 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1196, CTM1196_CALLBACKS)
};
