#pragma once
// Question 1227: the script lives in CTM1227.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1227_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_06_02_01)

class CTM1227 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1227, CTM1227_CALLBACKS)
};
