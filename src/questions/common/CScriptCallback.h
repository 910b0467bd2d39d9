#pragma once
// One named static callback of a question class, as the class lists them for its interpreter: the
// set-up installs callbacks by name, and tests ask which name a hook holds.
#include "questions/common/ScriptBindings.h"

class CMenu_DvMain;
namespace plat {
class DC;
}

struct CScriptCallback {
    using Hook = int (*)();
    using KeyHook = int (*)(int, int, int);
    using PaintHook = int (*)(plat::DC*);
    using MenuProvider = CMenu_DvMain* (*)();

    const char* m_pszName { nullptr };
    ScriptCallbackKind m_kind { ScriptCallbackKind::Unknown };
    Hook m_pfnHook { nullptr };
    KeyHook m_pfnKey { nullptr };
    PaintHook m_pfnPaint { nullptr };
    MenuProvider m_pfnMenu { nullptr };
    // Named by its question's description but installed by nothing.
    bool m_bUnused { false };

    static constexpr CScriptCallback OfHook(const char* pszName, Hook pfn)
    {
        return { pszName, CallbackKindOf(pszName), pfn, nullptr, nullptr, nullptr, false };
    }
    static constexpr CScriptCallback OfUnused(const char* pszName, Hook pfn)
    {
        return { pszName, CallbackKindOf(pszName), pfn, nullptr, nullptr, nullptr, true };
    }
    static constexpr CScriptCallback OfKey(const char* pszName, KeyHook pfn)
    {
        return { pszName, CallbackKindOf(pszName), nullptr, pfn, nullptr, nullptr, false };
    }
    static constexpr CScriptCallback OfPaint(const char* pszName, PaintHook pfn)
    {
        return { pszName, CallbackKindOf(pszName), nullptr, nullptr, pfn, nullptr, false };
    }
    static constexpr CScriptCallback OfMenu(const char* pszName, MenuProvider pfn)
    {
        return { pszName, CallbackKindOf(pszName), nullptr, nullptr, nullptr, pfn, false };
    }
};
