#pragma once
// The shape every scripted question class shares, written by two macros so that each class stays a
// real class with the callback names its description gives, each a one-line thunk into the
// interpreter.
//
// In the header, a list of the class's own callbacks beside the defaults, then the class:
//
//   #define CTM1018_CALLBACKS(X) X(Hook, OnMenuItem_08_14) X(Hook, OnRButtonDown_F2) X(Unused, OnLButtonDown_F1)
//   class CTM1018 : public CScriptedQuestion {
//       CTM_SCRIPTED_CLASS(CTM1018, CTM1018_CALLBACKS)
//   };
//
// In the source file, the table in a namespace of the question's own (the tables are compiled in
// batches of several files, so an anonymous namespace would let their names clash), then:
//
//   CTM_SCRIPTED_DEFINE(CTM1018, CTM1018_CALLBACKS, q1018::kScript)
//
// Kinds in the list: Hook (a callback without arguments), Paint (a drawing overlay's paint callback,
// which takes the device context) and Unused (named by the description, installed by nothing).
// Every class has OnKeyDown (virtual-key code, int, int), the five default mouse hooks and
// GetCurrentMenu.
#include "platform/base/winapi.h"
#include "questions/common/CScriptCallback.h"
#include "questions/common/CScriptedQuestion.h"
#include "questions/common/ScriptTable.h"

#include <span>

#define CTM_SCRIPT_DECLARE_Hook(name) \
    static int name() { return CScriptedQuestion::Fire(Script(), #name); }
#define CTM_SCRIPT_DECLARE_Unused(name) CTM_SCRIPT_DECLARE_Hook(name)
#define CTM_SCRIPT_DECLARE_Paint(name) \
    static int name(plat::DC* pDC) { return CScriptedQuestion::FirePaint(Script(), #name, pDC); }
#define CTM_SCRIPT_DECLARE(kind, name) CTM_SCRIPT_DECLARE_##kind(name)
#define CTM_SCRIPT_ENTRY(kind, name) CScriptCallback::Of##kind(#name, &Self::name),

#define CTM_SCRIPTED_CLASS(cls, CALLBACKS)                                                                     \
public:                                                                                                        \
    cls() : CScriptedQuestion(Script(), Callbacks()) { }                                                       \
    ~cls() override = default;                                                                                 \
    void SetupFrame(int n) override { SetUpScriptedFrame(n); }                                                 \
    static int OnKeyDown(int nVirtKey, int, int) { return CScriptedQuestion::FireKey(Script(), nVirtKey); }     \
    static int OnRButtonDown() { return CScriptedQuestion::Fire(Script(), "OnRButtonDown"); }                  \
    static int OnRButtonUp() { return CScriptedQuestion::Fire(Script(), "OnRButtonUp"); }                      \
    static int OnLButtonDown() { return CScriptedQuestion::Fire(Script(), "OnLButtonDown"); }                  \
    static int OnLButtonUp() { return CScriptedQuestion::Fire(Script(), "OnLButtonUp"); }                      \
    static int OnLButtonDblClk() { return CScriptedQuestion::Fire(Script(), "OnLButtonDblClk"); }              \
    static CMenu_DvMain* GetCurrentMenu() { return CScriptedQuestion::FireGetCurrentMenu(Script()); }          \
    CALLBACKS(CTM_SCRIPT_DECLARE)                                                                              \
    static const CQuestionScript& Script();                                                                    \
    static std::span<const CScriptCallback> Callbacks();

#define CTM_SCRIPTED_DEFINE(cls, CALLBACKS, table)                                                             \
    const CQuestionScript& cls::Script() { return table; }                                                     \
    std::span<const CScriptCallback> cls::Callbacks()                                                          \
    {                                                                                                          \
        using Self = cls;                                                                                      \
        static constexpr CScriptCallback kList[] = {                                                           \
            CScriptCallback::OfKey("OnKeyDown", &Self::OnKeyDown),                                             \
            CScriptCallback::OfHook("OnRButtonDown", &Self::OnRButtonDown),                                    \
            CScriptCallback::OfHook("OnRButtonUp", &Self::OnRButtonUp),                                        \
            CScriptCallback::OfHook("OnLButtonDown", &Self::OnLButtonDown),                                    \
            CScriptCallback::OfHook("OnLButtonUp", &Self::OnLButtonUp),                                        \
            CScriptCallback::OfHook("OnLButtonDblClk", &Self::OnLButtonDblClk),                                \
            CScriptCallback::OfMenu("GetCurrentMenu", &Self::GetCurrentMenu),                                  \
            CALLBACKS(CTM_SCRIPT_ENTRY)                                                                        \
        };                                                                                                     \
        return kList;                                                                                          \
    }
