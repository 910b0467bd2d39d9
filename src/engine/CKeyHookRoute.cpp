/*
 * Decides which window's offer of a key-down reaches the question's key hook, using one
 * process-wide set of registered window handles. CallKeyHook walks up from the message's target
 * and stays silent if a registered window lies below the caller. CKeyHookOnce adds a memory of the
 * last press, so Accelerator after Hear does not call the hook a second time.
 */
#include "engine/CKeyHookRoute.h"

#include "engine/CFrameMgr.h"
#include "engine/CQuestionCallback.h"
#include "platform/runtime/runtime.h"

#include <unordered_set>

namespace {
std::unordered_set<plat::Hwnd>& HookWindows()
{
    static std::unordered_set<plat::Hwnd> windows;
    return windows;
}

// True when a registered window lies on the pre-translation path from the target up to hSelf
// (hSelf not counted). The path goes from child to parent and ends at a top-level window.
bool OfferedBelow(plat::Hwnd hTarget, plat::Hwnd hSelf)
{
    for (plat::Hwnd h = hTarget; h && h != hSelf;) {
        if (HookWindows().count(h))
            return true;
        if (!(plat::get_style(h) & plat::WS_CHILD))
            break;
        h = plat::get_parent(h);
    }
    return false;
}
} // namespace

void CKeyHookRoute::AddWindow(plat::Hwnd hWnd)
{
    if (hWnd)
        HookWindows().insert(hWnd);
}

void CKeyHookRoute::RemoveWindow(plat::Hwnd hWnd)
{
    HookWindows().erase(hWnd);
}

bool CKeyHookRoute::CallKeyHook(const plat::Message& msg, plat::Hwnd hSelf)
{
    if (msg.message != plat::WM_KEYDOWN && msg.message != plat::WM_SYSKEYDOWN)
        return false;
    if (OfferedBelow(msg.hwnd, hSelf))
        return false;
    CFrameMgr* pQuestion = g_pCurrentQuestion;
    if (!pQuestion || !pQuestion->m_pfnKeyHook || pQuestion->IsDeletePending())
        return false;
    // The hook may ask for the question's deletion, so the guard holds that back while the call
    // runs.
    CQuestionCallback guard(pQuestion);
    pQuestion->m_pfnKeyHook(int(msg.wparam), 0, 0);
    return true;
}

void CKeyHookOnce::Hear(const plat::Message& msg, plat::Hwnd hSelf)
{
    CKeyHookRoute::CallKeyHook(msg, hSelf);
    // Set whether or not the hook ran: what counts is that the press was offered.
    m_bValid = true;
    m_nTime = msg.time;
    m_nKey = msg.wparam;
}

bool CKeyHookOnce::Accelerator(const plat::Message& msg, plat::Hwnd hSelf) const
{
    if (msg.message != plat::WM_KEYDOWN)
        return false;
    bool fkey = msg.wparam >= plat::VK_F1 && msg.wparam <= plat::VK_F12;
    if (!fkey && plat::get_key_state(plat::VK_CONTROL) >= 0)
        return false;
    // Time and key must both match, so a later press of the same key is passed on.
    if (!(m_bValid && m_nTime == msg.time && m_nKey == msg.wparam))
        CKeyHookRoute::CallKeyHook(msg, hSelf);
    return true;
}
