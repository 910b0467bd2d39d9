/*
 * Declares a question with menu, edit and check box callbacks for steps 1 to 3; step 4 has none.
 */
#pragma once
// Question 1135: the script lives in CTM1135.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1135_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnMenuItem_03_02_11) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnCheckClick_F3)

class CTM1135 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1135, CTM1135_CALLBACKS)
};
