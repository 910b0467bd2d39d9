/*
 * Builds a start button, a start-menu panel and a tree of cascade panels from pictures, and shows
 * or hides them on clicks and hovers. The table kCascades describes the cascades, while the macro
 * list in the header yields their indexes, pane fields, item arrays and callbacks; both must keep
 * the same order. The button and the start-menu panel are built by the constructor, a cascade when
 * OpenChain first needs it. The button callbacks are static and take no arguments, so they find
 * their menu through Provided().
 */
#include "menus/CTbXPSMenu.h"

#include "core/CKM.h"
#include "core/Globals.h"
#include "engine/CBkDialog.h"
#include "engine/CButtonST.h"
#include "engine/CFrame.h"
#include "engine/CFrameMgr.h"
#include "menus/MenuParts.h"
#include "platform/controls/dialog_templates.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

StartMenuProvider g_pfnGetCurrentStartMenu = nullptr;

namespace {

// The question that last stored a provider (or built a start menu, which clears it); deleting that
// question's start menus clears the provider, so a function of a deleted question is never called.
uint64_t g_nStartMenuProviderQuestion = 0;

// The start button and all start-menu items share this id; their callbacks tell them apart, not
// the number.
constexpr int kStartId = 1001;
constexpr int kItemLeft = 5;
// Top of the first item before its gap is added: the first item of prog lies at 1 + 1 = 2.
constexpr int kItemFirstTop = 1;

// One cascade: where it opens from, what window it is, where it lies and how its items are spaced.
struct Cascade {
    // Part of the picture names, such as bk_prog_05.jpg, and the text IndexOf compares with.
    const char* key;
    int parent;    // the cascade whose owner item opens it; -1 for the start menu
    int ownerItem; // that item's number
    bool popup;    // a popup (template 130) placed from the frame's screen corner, or a child (129)
    int dx;
    int dy;
    // Items to build; BuildPaneAt also caps this at the length of the cascade's array.
    int items;
    // Step from one item's top to the next, before the next item's gap.
    int pitch;
    // Id of item 1; the others count up from it, so prog uses 1007 to 1024.
    int firstId;
    std::span<const int> gaps; // before items 1, 2, ...; none past the list
};

// The 8 sets item 5 apart: with a pitch of 22 the tops run 2, 25, 48, 71 and then 71 + 22 + 8 =
// 101.
constexpr int kProgGaps[] = { 1, 1, 1, 1, 8, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0 };

using C = CTbXPSMenu;
// A row's position is its CascadeIndex, so the rows must follow QXV_SMENU_CASCADES; the
// static_assert below compares only the count. Following parent from any row has to end at -1, or
// the loops that climb the chain would not stop properly.
const Cascade kCascades[] = {
    { "smenu_09", -1, 9, true, 372, 194, 4, 22, 1009, {} },
    { "prog", -1, 7, true, 148, 107, 18, 22, 1007, kProgGaps },
    { "prog_05", C::kPane_prog, 5, true, 339, 208, 5, 23, 1006, {} },
    { "prog_06", C::kPane_prog, 6, true, 339, 231, 15, 23, 1006, {} },
    { "prog_06_01", C::kPane_prog_06, 1, false, 506, 231, 4, 22, 1006, {} },
    { "prog_06_02", C::kPane_prog_06, 2, false, 506, 253, 6, 23, 1006, {} },
    { "prog_06_03", C::kPane_prog_06, 3, false, 506, 275, 9, 23, 1006, {} },
    { "prog_06_04", C::kPane_prog_06, 4, false, 506, 297, 3, 23, 1006, {} },
    { "prog_07", C::kPane_prog, 7, true, 339, 256, 1, 22, 1006, {} },
    { "prog_13", C::kPane_prog, 13, true, 339, 392, 1, 22, 1006, {} },
    { "prog_14", C::kPane_prog, 14, true, 339, 415, 3, 22, 1006, {} },
    { "prog_16", C::kPane_prog, 16, true, 339, 461, 1, 22, 1006, {} },
    { "prog_16_01", C::kPane_prog_16, 1, false, 440, 461, 1, 23, 1006, {} },
    { "prog_17", C::kPane_prog, 17, true, 339, 461, 3, 22, 1006, {} },
    { "prog_18", C::kPane_prog, 18, true, 339, 484, 2, 22, 1006, {} },
};
static_assert(std::size(kCascades) == CTbXPSMenu::kCascadeCount);

#define QXV_SMENU_CHAIN_PTR(key, n) &CTbXPSMenu::OnSubPaneItem_##key,
// Expanded in index order, so entry i opens cascade i.
const CTbXPSMenu::Callback kChainCallbacks[] = { QXV_SMENU_CASCADES(QXV_SMENU_CHAIN_PTR) };
#undef QXV_SMENU_CHAIN_PTR

// The start-menu panel's item layout: the gap before item k (1-based) and the step after it.
int StartGap(int k)
{
    // Items 1 to 6 start at 72, 114 and so on to 282; item 7 would follow at 324 and moves to 324
    // + 83 = 407.
    if (k == 7)
        return 83;
    if (k == 13 || k == 16)
        return 10;
    return 0;
}

const Cascade* CascadeAt(int index)
{
    if (index < 0 || index >= CTbXPSMenu::kCascadeCount)
        return nullptr;
    return &kCascades[index];
}

bool OnChain(int index, int last)
{
    // Climbs from last to the root. For prog_06_01 the chain holds prog_06_01, prog_06 and prog,
    // but not prog_05.
    for (int i = last; i >= 0; i = kCascades[i].parent)
        if (i == index)
            return true;
    return false;
}

CTbXPSMenu* Provided()
{
    return g_pfnGetCurrentStartMenu ? g_pfnGetCurrentStartMenu() : nullptr;
}

bool Visible(CBkDialog* pane)
{
    // Reads the window's own style bit, so a hidden parent does not count.
    return pane && pane->hwnd() && (plat::get_style(pane->hwnd()) & plat::WS_VISIBLE);
}

} // namespace

CTbXPSMenu::CTbXPSMenu(CFrame* pFrameWnd, int x, int y)
{
    CFrameMgr* q = CFrameMgr::RegisterObject(this);
    // Cleared before the early return below, so an earlier provider is dropped even if this menu
    // builds nothing.
    g_pfnGetCurrentStartMenu = nullptr;
    m_pFrameWnd = pFrameWnd;
    m_nX = x;
    m_nY = y;
    // Windows built without a question would belong to nobody.
    if (!q || !m_pFrameWnd || !m_pFrameWnd->hwnd())
        return;
    // Stays 0 after the early return, which tells the destructor that there is no provider to
    // clear.
    m_nQuestion = q->GetSerial();
    g_nStartMenuProviderQuestion = m_nQuestion;
    BuildStartButton();
    BuildStartMenuPane();
    m_pFrameWnd->RepositionChildren();
}

CTbXPSMenu::~CTbXPSMenu()
{
    // Comparing serials keeps the late deletion of an older question's menu from clearing a
    // provider stored under a newer question.
    if (m_nQuestion != 0 && g_nStartMenuProviderQuestion == m_nQuestion) {
        g_pfnGetCurrentStartMenu = nullptr;
        g_nStartMenuProviderQuestion = 0;
    }
}

void CTbXPSMenu::SetProvider(StartMenuProvider pfn)
{
    g_pfnGetCurrentStartMenu = pfn;
    // Without a live question the serial is 0, which no destructor matches; such a provider stays
    // until it is replaced or another menu is built.
    g_nStartMenuProviderQuestion = g_pCurrentQuestion ? g_pCurrentQuestion->GetSerial() : 0;
}

void CTbXPSMenu::BuildStartButton()
{
    m_pStartBtn = new CButtonST();
    // The size of one pixel is provisional: FitToBitmap sets the real one and therefore comes
    // after SetStateBitmaps.
    m_pStartBtn->Create("", kMenuButtonStyle, { 0, kStartButtonTop, 1, kStartButtonTop + 1 }, m_pFrameWnd, kStartId);
    m_pStartBtn->SetStateBitmaps(SubjectPicture("menu_smenu\\btn_start_in.jpg"), 0, SubjectPicture("menu_smenu\\btn_start_out.jpg"), 0);
    m_pStartBtn->FitToBitmap();
    m_pStartBtn->SetTipText("单击这里开始", 1);
    m_pStartBtn->m_pfnOnClick = &CTbXPSMenu::OnStartButtonClick;
}

void CTbXPSMenu::BuildStartMenuPane()
{
    auto* pane = new CBkDialog(m_pFrameWnd);
    m_pStartMenuPane = pane;
    if (!pane->Create(plat::IDD_PICTURE_CHILD, m_pFrameWnd))
        return;
    plat::show_window(pane->hwnd(), plat::SW_HIDE);
    pane->SetBkBitmap(SubjectPicture("menu_smenu\\bk_smenu.jpg"), 1, 1, 0, 0);
    pane->FitToBkBitmap();
    // The bottom edge rests on the start button, whatever the picture's height.
    plat::set_window_pos(pane->hwnd(), plat::HWND_TOP, 0, kStartButtonTop - pane->m_sizeBk.cy, 0, 0,
        plat::SWP_NOSIZE | plat::SWP_NOZORDER);

    // Items 1 to 7 form the column at x = 6, items 8 to 18 the one at x = 196, and items 19 and 20
    // a row at y = 441.
    plat::Point at { 6, 72 };
    for (int k = 1; k <= kStartItems; ++k) {
        at.y += StartGap(k);
        auto* item = new CButtonST();
        m_pItemBtn_smenu[k - 1] = item;
        item->Create("", kMenuButtonStyle, { at.x, at.y, at.x + 1, at.y + 1 }, pane, kStartId);
        char hot[48], normal[48];
        std::snprintf(hot, sizeof hot, "menu_smenu\\btn_smenu_%02d_in.jpg", k);
        std::snprintf(normal, sizeof normal, "menu_smenu\\btn_smenu_%02d_out.jpg", k);
        item->SetStateBitmaps(SubjectPicture(hot), 0, SubjectPicture(normal), 0);
        item->FitToBitmap();
        item->m_pfnOnClick = &CTbXPSMenu::OnMenuItemClick;
        item->m_pfnOnHover = &CTbXPSMenu::OnMenuItemHover;
        // At the end of a column the assignments below replace this step, so the next item starts
        // from the new point.
        at.y += k <= 7 ? 42 : 28;
        if (k == 7)
            at = { 196, 72 };
        else if (k == 18)
            at = { 180, 441 };
        else if (k == 19)
            at = { 259, 441 };
    }
    // The two owner items open their cascades on a click as on a rest.
    for (int i = 0; i < kCascadeCount; ++i) {
        // A parent of -1 marks smenu_09 and prog, owned by items 9 and 7. The loop above gave
        // these items the plain callbacks, which are replaced here.
        if (kCascades[i].parent != -1)
            continue;
        CButtonST* owner = m_pItemBtn_smenu[kCascades[i].ownerItem - 1];
        owner->m_pfnOnClick = kChainCallbacks[i];
        owner->m_pfnOnHover = kChainCallbacks[i];
    }
}

// Returns the address of the field, so that BuildPaneAt can store the new pane through it.
CBkDialog** CTbXPSMenu::PaneSlot(int index)
{
    switch (index) {
#define QXV_SMENU_SLOT(key, n) \
    case kPane_##key:          \
        return &m_pPane_##key;
        QXV_SMENU_CASCADES(QXV_SMENU_SLOT)
#undef QXV_SMENU_SLOT
    default:
        return nullptr;
    }
}

// The arrays differ in length; the span carries each one's size to the caller.
std::span<CButtonST*> CTbXPSMenu::ItemArray(int index)
{
    switch (index) {
#define QXV_SMENU_ITEMS(key, n) \
    case kPane_##key:           \
        return m_pItemBtn_##key;
        QXV_SMENU_CASCADES(QXV_SMENU_ITEMS)
#undef QXV_SMENU_ITEMS
    default:
        return {};
    }
}

CBkDialog* CTbXPSMenu::GetPane(int index) const
{
    CBkDialog** slot = const_cast<CTbXPSMenu*>(this)->PaneSlot(index);
    return slot ? *slot : nullptr;
}

std::span<CButtonST* const> CTbXPSMenu::GetItems(int index) const
{
    return const_cast<CTbXPSMenu*>(this)->ItemArray(index);
}

const char* CTbXPSMenu::KeyOf(int index)
{
    const Cascade* row = CascadeAt(index);
    return row ? row->key : nullptr;
}

int CTbXPSMenu::IndexOf(const char* key)
{
    // A null key ends the loop at once and gives -1.
    for (int i = 0; key && i < kCascadeCount; ++i)
        if (std::strcmp(kCascades[i].key, key) == 0)
            return i;
    return -1;
}

void CTbXPSMenu::BuildPaneAt(int index)
{
    const Cascade* row = CascadeAt(index);
    CBkDialog** slot = PaneSlot(index);
    if (!row || !slot || !m_pFrameWnd || !m_pFrameWnd->hwnd())
        return;
    std::string key = row->key;

    auto* pane = new CBkDialog(m_pFrameWnd);
    *slot = pane;
    // The slot is already filled, so after a failed creation EnsurePane finds a pane and does not
    // try again.
    if (!pane->Create(row->popup ? plat::IDD_PICTURE_POPUP : plat::IDD_PICTURE_CHILD, m_pFrameWnd))
        return;
    plat::show_window(pane->hwnd(), plat::SW_HIDE);
    // The one-item cascade prog_16_01 shows its item's normal picture as its background.
    std::string background = index == kPane_prog_16_01 ? "menu_smenu\\btn_prog_16_01_01_out.jpg"
                                                         : "menu_smenu\\bk_" + key + ".jpg";
    pane->SetBkBitmap(SubjectPicture(background), 1, 1, 0, 0);
    pane->FitToBkBitmap();
    if (row->popup)
        m_pFrameWnd->AddPopupRelative(pane, row->dx, row->dy);
    else
        m_pFrameWnd->AddPopupAbsolute(pane, row->dx, row->dy);

    std::span<CButtonST*> items = ItemArray(index);
    int count = std::min(row->items, int(items.size()));
    int y = kItemFirstTop;
    for (int k = 1; k <= count; ++k) {
        // Past the end of the gap list only the pitch counts: with 22 and no gaps the tops are 1,
        // 23, 45.
        if (size_t(k) <= row->gaps.size())
            y += row->gaps[size_t(k - 1)];
        auto* item = new CButtonST();
        items[size_t(k - 1)] = item;
        item->Create("", kMenuButtonStyle, { kItemLeft, y, kItemLeft + 1, y + 1 }, pane, row->firstId + (k - 1));
        char hot[64], normal[64];
        // Item 3 of prog_05, for example, uses btn_prog_05_03_in.jpg and btn_prog_05_03_out.jpg.
        std::snprintf(hot, sizeof hot, "menu_smenu\\btn_%s_%02d_in.jpg", row->key, k);
        std::snprintf(normal, sizeof normal, "menu_smenu\\btn_%s_%02d_out.jpg", row->key, k);
        item->SetStateBitmaps(SubjectPicture(hot), 0, SubjectPicture(normal), 0);
        item->FitToBitmap();
        item->m_pfnOnClick = &CTbXPSMenu::OnMenuItemClick;
        // Resting on any item keeps this cascade's chain open.
        item->m_pfnOnHover = kChainCallbacks[index];
        y += row->pitch;
    }
    // Runs after the items exist and overrides the callbacks of those that own a child: item 6 of
    // prog opens prog_06 instead of only keeping prog open. The range test keeps ownerItem inside
    // the items just built.
    for (int i = 0; i < kCascadeCount; ++i) {
        const Cascade& child = kCascades[i];
        if (child.parent != index || child.ownerItem < 1 || child.ownerItem > count)
            continue;
        CButtonST* owner = items[size_t(child.ownerItem - 1)];
        owner->m_pfnOnClick = kChainCallbacks[i];
        owner->m_pfnOnHover = kChainCallbacks[i];
    }
}

void CTbXPSMenu::EnsurePane(int index)
{
    // BuildPaneAt would replace the pointer of an existing pane, so the test has to be made here.
    if (GetPane(index))
        return;
    BuildPaneAt(index);
    if (m_pFrameWnd)
        m_pFrameWnd->RepositionChildren();
}

void CTbXPSMenu::ShowPane(CBkDialog* pPane, bool bShow)
{
    if (pPane && pPane->hwnd())
        plat::show_window(pPane->hwnd(), bShow ? plat::SW_SHOW : plat::SW_HIDE);
}

void CTbXPSMenu::HideCascadesOutside(int index)
{
    // Cascades not built yet come back null from GetPane, and ShowPane skips them.
    for (int i = 0; i < kCascadeCount; ++i)
        if (index < 0 || !OnChain(i, index))
            ShowPane(GetPane(i), false);
}

// --- Callbacks ----------------------------------------------------------------------------------
// Each works on the provider's menu; every button calls them with no arguments.

int CTbXPSMenu::OnStartButtonClick()
{
    CTbXPSMenu* m = Provided();
    if (!m)
        return 0;
    // The state is read from the window, not from a flag, so a menu closed by an item click opens
    // again on the next start click.
    if (Visible(m->m_pStartMenuPane)) {
        m->ShowPane(m->m_pStartMenuPane, false);
        m->HideCascadesOutside(-1);
    } else {
        m->ShowPane(m->m_pStartMenuPane, true);
    }
    return 0;
}

int CTbXPSMenu::OnMenuItemClick()
{
    CTbXPSMenu* m = Provided();
    if (!m)
        return 0;
    m->ShowPane(m->m_pStartMenuPane, false);
    m->HideCascadesOutside(-1);
    return 0;
}

int CTbXPSMenu::OnMenuItemHover()
{
    CTbXPSMenu* m = Provided();
    if (!m)
        return 0;
    m->ShowPane(m->m_pStartMenuPane, true);
    m->HideCascadesOutside(-1);
    return 0;
}

int CTbXPSMenu::OpenChain(int index)
{
    CTbXPSMenu* m = Provided();
    if (!m || !CascadeAt(index))
        return 0;
    // From the root down: smenu_09 or prog first, the cascade itself last.
    int chain[kCascadeCount];
    int n = 0;
    // Collects from the leaf upward, for example prog_06_01, prog_06, prog; the bound on n keeps
    // the writes inside the array.
    for (int i = index; i >= 0 && n < kCascadeCount; i = kCascades[i].parent)
        chain[n++] = i;
    while (n > 0) {
        // Taking entries from the end builds and shows a parent before its child.
        int i = chain[--n];
        m->EnsurePane(i);
        m->ShowPane(m->GetPane(i), true);
    }
    // Closes the other branches: opening prog_05 hides prog_06 and its children, while prog stays.
    m->HideCascadesOutside(index);
    return 0;
}

// Each generated function fixes one index, since a button callback cannot be given one.
#define QXV_SMENU_CHAIN_DEF(key, n) \
    int CTbXPSMenu::OnSubPaneItem_##key() { return OpenChain(kPane_##key); }
QXV_SMENU_CASCADES(QXV_SMENU_CHAIN_DEF)
#undef QXV_SMENU_CHAIN_DEF
