// The interpreter: members, set-up of a frame, and names of what is installed.
#include "questions/common/CScriptedQuestion.h"

#include "core/CKM.h"
#include "core/Globals.h"
#include "engine/CButtonEx.h"
#include "engine/CButtonST.h"
#include "engine/CComboBox_Ex.h"
#include "engine/CEditEx.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "engine/CScrollBarEx.h"
#include "engine/CTwoDraw.h"
#include "platform/draw/font.h"
#include "platform/draw/image.h"
#include "platform/runtime/runtime.h"
#include "questions/common/ScriptMenuAccess.h"

#include <string>

// The script is held by reference and the callbacks as a span, so both tables must outlive the
// question. The bindings are worked out once, from the whole script.
CScriptedQuestion::CScriptedQuestion(const CQuestionScript& script, std::span<const CScriptCallback> callbacks)
    : m_script(script)
    , m_callbacks(callbacks)
    , m_bindings(ScriptBindings(script))
{
}

CScriptedQuestion::~CScriptedQuestion()
{
    // The picture lists are ours; a drag still shown on screen goes with them.
    for (DragState& d : m_drags)
        if (d.bDragging)
            plat::end_drag();
}

// The address of the script table serves as the class's identity: another scripted question has
// another table and gives null, as does a question already waiting to be deleted.
CScriptedQuestion* CScriptedQuestion::Live(const CQuestionScript& script)
{
    // The cast gives null both for no question and for one that is not scripted.
    auto* q = dynamic_cast<CScriptedQuestion*>(g_pCurrentQuestion);
    if (!q || &q->m_script != &script || q->IsDeletePending())
        return nullptr;
    return q;
}

// Entries without a name are skipped, since comparing a string_view with a null pointer is
// undefined. The first match wins.
const CScriptCallback* CScriptedQuestion::FindCallback(std::string_view name) const
{
    for (const CScriptCallback& c : m_callbacks)
        if (c.m_pszName && name == c.m_pszName)
            return &c;
    return nullptr;
}

// Null also comes back for a name that exists but belongs to a key, paint or menu callback,
// because those leave m_pfnHook empty.
CScriptCallback::Hook CScriptedQuestion::HookOf(std::string_view name) const
{
    const CScriptCallback* c = FindCallback(name);
    return c ? c->m_pfnHook : nullptr;
}

// Frames count from 1 and the array from 0. Frame 0, a frame past the end and an empty slot all
// give null, so callers test the result only once.
CFrame* CScriptedQuestion::FrameWnd(int nFrame) const
{
    if (nFrame < 1 || nFrame > int(m_arrFrames.size()) || !m_arrFrames[size_t(nFrame - 1)])
        return nullptr;
    return m_arrFrames[size_t(nFrame - 1)]->m_pFrame;
}

// The pointer goes into m_members, which grows as further frames are set up; use it at once and do
// not keep it.
const CScriptedQuestion::Member* CScriptedQuestion::FindMemberObject(std::string_view member) const
{
    for (const Member& m : m_members)
        if (m.pSetup->m_pszMember && member == m.pSetup->m_pszMember)
            return &m;
    return nullptr;
}

// No test of the kind is needed here, as only BuildMenu fills pMenu.
CMenu_DvMain* CScriptedQuestion::GetMenuMember(std::string_view member) const
{
    const Member* m = FindMemberObject(member);
    return m ? m->pMenu : nullptr;
}

// Controls are stored as plain plat::Window pointers, so the kind in the set-up row is what makes
// the downcast valid. The other control getters work the same way.
CEditEx* CScriptedQuestion::GetEditMember(std::string_view member) const
{
    const Member* m = FindMemberObject(member);
    return m && m->pSetup->m_kind == ScriptSetupKind::Edit ? static_cast<CEditEx*>(m->pControl) : nullptr;
}

CComboBox_Ex* CScriptedQuestion::GetComboMember(std::string_view member) const
{
    const Member* m = FindMemberObject(member);
    return m && m->pSetup->m_kind == ScriptSetupKind::Combo ? static_cast<CComboBox_Ex*>(m->pControl) : nullptr;
}

// Check boxes and radio buttons are both built as CButtonEx, so either kind will do.
CButtonEx* CScriptedQuestion::GetButtonMember(std::string_view member) const
{
    const Member* m = FindMemberObject(member);
    bool button = m && (m->pSetup->m_kind == ScriptSetupKind::Check || m->pSetup->m_kind == ScriptSetupKind::Radio);
    return button ? static_cast<CButtonEx*>(m->pControl) : nullptr;
}

CScrollBarEx* CScriptedQuestion::GetScrollMember(std::string_view member) const
{
    const Member* m = FindMemberObject(member);
    return m && m->pSetup->m_kind == ScriptSetupKind::Scroll ? static_cast<CScrollBarEx*>(m->pControl) : nullptr;
}

// Drags are told apart by the number in their set-up row, not by their place in the list.
CScriptedQuestion::DragState* CScriptedQuestion::FindDrag(int nDrag)
{
    for (DragState& d : m_drags)
        if (d.pSetup->m_nDrag == nDrag)
            return &d;
    return nullptr;
}

const CScriptedQuestion::DragState* CScriptedQuestion::FindDrag(int nDrag) const
{
    for (const DragState& d : m_drags)
        if (d.pSetup->m_nDrag == nDrag)
            return &d;
    return nullptr;
}

int CScriptedQuestion::IsDragging(int nDrag) const
{
    const DragState* d = FindDrag(nDrag);
    return d ? d->bDragging : 0;
}

plat::ImageListRef CScriptedQuestion::GetDragImages(int nDrag) const
{
    const DragState* d = FindDrag(nDrag);
    return d ? d->images : nullptr;
}

// The window handle is checked along with the pointer, so an overlay whose window is gone is not
// handed out.
CTwoDraw* CScriptedQuestion::GetCurrentDraw() const
{
    return m_pDraw && plat::is_window(m_hDraw) ? m_pDraw : nullptr;
}

// Compares addresses only and calls nothing. If two entries held the same function, the first
// one's name would be returned.
std::string CScriptedQuestion::CallbackNameOf(const void* pfn) const
{
    if (!pfn)
        return {};
    for (const CScriptCallback& c : m_callbacks) {
        // The factories in CScriptCallback fill exactly one of the four pointers, so the first one
        // set is the entry's function.
        const void* p = c.m_pfnHook ? reinterpret_cast<const void*>(c.m_pfnHook)
            : c.m_pfnKey            ? reinterpret_cast<const void*>(c.m_pfnKey)
            : c.m_pfnPaint          ? reinterpret_cast<const void*>(c.m_pfnPaint)
                                    : reinterpret_cast<const void*>(c.m_pfnMenu);
        if (p == pfn)
            return c.m_pszName;
    }
    return "?";
}

std::string CScriptedQuestion::InstalledHookName(int nFrame, ScriptEvent event) const
{
    CFrame* w = FrameWnd(nFrame);
    if (!w)
        return {};
    CBkDialog::Hook h = nullptr;
    switch (event) {
    case ScriptEvent::LButtonDown:
        h = w->m_pfnLButtonDownHook;
        break;
    case ScriptEvent::LButtonUp:
        h = w->m_pfnLButtonUpHook;
        break;
    case ScriptEvent::LButtonDblClk:
        h = w->m_pfnLButtonDblClkHook;
        break;
    case ScriptEvent::RButtonDown:
        h = w->m_pfnRButtonDownHook;
        break;
    case ScriptEvent::RButtonUp:
        h = w->m_pfnRButtonUpHook;
        break;
    case ScriptEvent::MouseMove:
        h = w->m_pfnMouseMoveHook;
        break;
    // Events without a mouse hook leave h null, which gives an empty name.
    default:
        break;
    }
    return CallbackNameOf(reinterpret_cast<const void*>(h));
}

std::string CScriptedQuestion::InstalledKeyHookName() const
{
    return CallbackNameOf(reinterpret_cast<const void*>(m_pfnKeyHook));
}

void CScriptedQuestion::SetUpScriptedFrame(int n)
{
    CFrame* w = FrameWnd(n);
    if (!w)
        return;
    // Key callbacks sit in m_pfnKey, so HookOf would give null for this one. The key hook belongs
    // to the question rather than to the window.
    const CScriptCallback* key = FindCallback("OnKeyDown");
    m_pfnKeyHook = key ? key->m_pfnKey : nullptr;
    // A default that the class does not list becomes null here, which leaves that event without a
    // hook.
    w->m_pfnLButtonDblClkHook = HookOf("OnLButtonDblClk");
    w->m_pfnRButtonDownHook = HookOf("OnRButtonDown");
    w->m_pfnRButtonUpHook = HookOf("OnRButtonUp");
    w->m_pfnLButtonDownHook = HookOf("OnLButtonDown");
    w->m_pfnLButtonUpHook = HookOf("OnLButtonUp");

    for (const CScriptSetup& s : m_script.m_setup) {
        if (s.m_nFrame != n)
            continue;
        switch (s.m_kind) {
        case ScriptSetupKind::Menu:
            BuildMenu(s, w);
            break;
        case ScriptSetupKind::Drag:
            BuildDrag(s);
            break;
        // Replaced hooks are installed after the loop, from the names FrameHookNames collects.
        case ScriptSetupKind::Hook:
            break;
        default:
            BuildControl(s, w);
            break;
        }
    }

    CFrameHookNames names = FrameHookNames(m_script, n);
    constexpr ScriptEvent kEvents[] = { ScriptEvent::LButtonDblClk, ScriptEvent::RButtonDown, ScriptEvent::RButtonUp,
        ScriptEvent::LButtonDown, ScriptEvent::LButtonUp, ScriptEvent::MouseMove };
    for (ScriptEvent e : kEvents) {
        const std::string& name = names.Of(e);
        // An empty name means no replacement, and a default name is already in place, so only real
        // changes are installed.
        if (!name.empty() && name != DefaultHookName(e))
            InstallHook(w, e, name);
    }
}

// A name missing from the callback list clears the hook instead of keeping the default, because
// HookOf then gives null.
void CScriptedQuestion::InstallHook(CFrame* pWnd, ScriptEvent event, std::string_view name)
{
    CBkDialog::Hook h = HookOf(name);
    switch (event) {
    case ScriptEvent::LButtonDown:
        pWnd->m_pfnLButtonDownHook = h;
        break;
    case ScriptEvent::LButtonUp:
        pWnd->m_pfnLButtonUpHook = h;
        break;
    case ScriptEvent::LButtonDblClk:
        pWnd->m_pfnLButtonDblClkHook = h;
        break;
    case ScriptEvent::RButtonDown:
        pWnd->m_pfnRButtonDownHook = h;
        break;
    case ScriptEvent::RButtonUp:
        pWnd->m_pfnRButtonUpHook = h;
        break;
    case ScriptEvent::MouseMove:
        pWnd->m_pfnMouseMoveHook = h;
        break;
    default:
        break;
    }
}

void CScriptedQuestion::BuildMenu(const CScriptSetup& s, CFrame* pWnd)
{
    CMenu_DvMain* menu = ScriptMenuAccess::Create(pWnd, s.m_ptOrigin.x, s.m_ptOrigin.y);
    // The member is recorded even when creation failed, so the lookup finds its row and
    // GetMenuMember returns null.
    m_members.push_back({ &s, menu, nullptr });
    if (!menu)
        return;
    if (const CScriptCallback* provider = FindCallback("GetCurrentMenu"))
        ScriptMenuAccess::SetProvider(provider->m_pfnMenu);
    // Panes come before the toggles, item hooks and blink list, all of which look up buttons and
    // skip those they do not find.
    for (const char* pane : s.Panes())
        ScriptMenuAccess::BuildPane(menu, pane);
    for (const CScriptToggle& t : s.Toggles()) {
        CButtonST* button = ScriptMenuAccess::Button(menu, t.m_pszItem);
        if (!button || !g_pCurrentSubject)
            continue;
        // Without a picture name of its own, a toggle builds one from its item: "01_08" gives
        // menu_dvmain\btn_01_08_ck_in.jpg for the hot state and btn_01_08_ck_out.jpg in the same
        // folder for the normal one.
        std::string hot = t.m_pszHot ? t.m_pszHot : "menu_dvmain\\btn_" + std::string(t.m_pszItem) + "_ck_in.jpg";
        std::string normal = t.m_pszNormal ? t.m_pszNormal : "menu_dvmain\\btn_" + std::string(t.m_pszItem) + "_ck_out.jpg";
        button->SetStateBitmaps(g_pCurrentSubject->GetImage(hot), t.m_nColor, g_pCurrentSubject->GetImage(normal), t.m_nColor);
    }
    pWnd->RepositionChildren();
    for (const CScriptItemHook& item : s.Items())
        if (CButtonST* button = ScriptMenuAccess::Button(menu, item.m_pszItem))
            button->m_pfnOnClick = HookOf(ItemCallbackName(m_script, s, item));
    // These are plain pointers to the menu's buttons, added after whatever the frame already lists
    // as blinking.
    for (const char* key : s.Blink())
        if (CButtonST* button = ScriptMenuAccess::Button(menu, key))
            pWnd->m_arrBlinkWnds.push_back(button);
}

// Creates the one control a set-up row describes, with this frame's window as its parent, and
// files it under the row.
void CScriptedQuestion::BuildControl(const CScriptSetup& s, CFrame* pWnd)
{
    plat::Rect rc { s.m_box.l, s.m_box.t, s.m_box.r, s.m_box.b };
    std::string callback = ControlCallbackName(m_script, s);
    // A row without a callback name gets a null callback, as does a name that the class does not
    // list.
    CScriptCallback::Hook pfn = callback.empty() ? nullptr : HookOf(callback);
    Member m { &s, nullptr, nullptr };
    // Every initial value is in place before the callback is set, so the set-up tests nothing.
    switch (s.m_kind) {
    case ScriptSetupKind::Edit: {
        auto* edit = new CEditEx();
        edit->Create(s.m_nStyle, rc, pWnd, s.m_nID);
        if (s.m_pFont)
            plat::set_font(edit->hwnd(),
                plat::Font::create(s.m_pFont->m_pszFace, s.m_pFont->m_nHeight, s.m_pFont->m_nWeight), true);
        edit->SetWindowText(s.m_pszText ? s.m_pszText : "");
        edit->m_pfnOnChange = pfn;
        m.pControl = edit;
        break;
    }
    case ScriptSetupKind::Combo: {
        auto* combo = new CComboBox_Ex();
        combo->Create(s.m_nStyle, rc, pWnd, s.m_nID);
        // A null entry is added as an empty string, so the entries after it keep their index.
        for (const char* item : s.m_list)
            combo->AddString(item ? item : "");
        // The index counts from 0: with GIF, JPEG, PNG-8 and PNG-24, a value of 1 selects JPEG.
        combo->SetCurSel(s.m_nValue);
        combo->m_pfnOnSelChange = pfn;
        m.pControl = combo;
        break;
    }
    case ScriptSetupKind::Check:
    case ScriptSetupKind::Radio: {
        auto* button = new CButtonEx();
        button->Create(s.m_kind == ScriptSetupKind::Radio ? "单选按钮" : "复选框", s.m_nStyle, rc, pWnd, s.m_nID);
        // m_bValue tells whether the row gives a state at all; without it m_nValue is not used.
        if (s.m_bValue)
            button->SetCheck(s.m_nValue);
        button->m_pfnOnClick = pfn;
        m.pControl = button;
        break;
    }
    case ScriptSetupKind::Scroll: {
        auto* bar = new CScrollBarEx();
        bar->Create(s.m_nStyle, rc, pWnd, s.m_nID);
        // The range goes in before the position, so the position is set against the row's own
        // limits.
        bar->SetScrollRange(s.m_nMin, s.m_nMax);
        bar->SetScrollPos(s.m_nValue);
        // The bar sends its requests as vertical or horizontal scrolls; the script listens to both.
        bar->m_pfnOnVScroll = pfn;
        bar->m_pfnOnHScroll = pfn;
        m.pControl = bar;
        break;
    }
    default:
        // Returning here keeps a row of another kind from being filed as a member without a
        // control.
        return;
    }
    m_members.push_back(m);
}

// Prepares the drag's state and its picture but starts nothing: the flag stays 0 and no row is
// attached yet.
void CScriptedQuestion::BuildDrag(const CScriptSetup& s)
{
    DragState d;
    d.pSetup = &s;
    d.bDragging = 0;
    // The list takes pictures of 53 by 22 pixels, with a mask so that parts can be see-through. It
    // has room for one and grows by one; white (0xFFFFFF) is the colour masked out below.
    d.images = plat::ImageList::create(53, 22, plat::ILC_COLOR24 | plat::ILC_MASK, 1, 1);
    // A picture the store does not have leaves the list empty: nothing follows the cursor, and the
    // source and drop tests work all the same.
    if (plat::ImageRef picture = GetSharePicture(s.m_pszPicture ? s.m_pszPicture : "bk_drag.jpg"); picture && d.images)
        d.images->add_masked(*picture, 0xFFFFFF);
    for (DragState& old : m_drags)
        if (old.pSetup->m_nDrag == s.m_nDrag) {
            // A number set up again, for instance on a later frame, replaces the old state in
            // place. This keeps one entry per number, so FindDrag returns the newest set-up
            // instead of the first.
            old = d;
            return;
        }
    m_drags.push_back(d);
}
