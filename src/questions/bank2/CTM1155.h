#pragma once
// Question 1155: the script lives in CTM1155.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1155_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_05_12) \
    X(Hook, OnComboSelChange_F2)

class CTM1155 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1155, CTM1155_CALLBACKS)
};
