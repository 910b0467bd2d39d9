/*
 * Lists the edit hooks, whose _F numbers match the frames of the Edit entries in kSetup.
 */
#pragma once
// Question 1205: the script lives in CTM1205.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1205_CALLBACKS(X) \
    X(Hook, OnEditChange_F4) \
    X(Hook, OnEditChange_F5) \
    X(Hook, OnEditChange_F6) \
    X(Hook, OnEditChange_F9)

class CTM1205 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1205, CTM1205_CALLBACKS)
};
