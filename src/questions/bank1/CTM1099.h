/*
 * Declares question 1099's class, with callbacks for two menus and the fuzziness edit; the name
 * edit is read at a click and has none.
 */
#pragma once
// Question 1099: the script lives in CTM1099.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1099_CALLBACKS(X) \
    X(Hook, OnMenuItem_05_05) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnEditChange_F2) \
    X(Hook, OnMenuItem_05_12) \
    X(Hook, OnLButtonDown_F5)

class CTM1099 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1099, CTM1099_CALLBACKS)
};
