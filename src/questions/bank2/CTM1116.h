#pragma once
// Question 1116: the script lives in CTM1116.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1116_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_13)

class CTM1116 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1116, CTM1116_CALLBACKS)
};
