/*
 * Lists two hooks per frame; _F1 and _F2 keep the names apart, as both frames run item 04_05_18.
 */
#pragma once
// Question 1212: the script lives in CTM1212.cpp.
#include "questions/common/ScriptedClass.h"

#define CTM1212_CALLBACKS(X) \
    X(Hook, OnLButtonDown_F1) \
    X(Hook, OnLButtonDown_F2) \
    X(Hook, OnMenuItem_04_05_18_F1) \
    X(Hook, OnMenuItem_04_05_18_F2)

class CTM1212 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM1212, CTM1212_CALLBACKS)
};
