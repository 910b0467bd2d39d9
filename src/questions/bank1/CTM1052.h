/*
 * Declares a scripted question whose four edit hooks carry the step numbers of the script's edit
 * setups.
 */
#pragma once
// Question 1052: the script lives in CTM1052.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1052_CALLBACKS(X) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnEditChange_F3) \
    X(Hook, OnEditChange_F4) \
    X(Hook, OnEditChange_F7)

class CTM1052 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1052, CTM1052_CALLBACKS)
};
