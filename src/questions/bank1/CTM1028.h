#pragma once
// Question 1028: the script lives in CTM1028.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1028_CALLBACKS(X) \
    X(Hook, OnMenuItem_03_02_08) \
    X(Hook, OnLButtonDown_F1)

class CTM1028 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1028, CTM1028_CALLBACKS)
};
