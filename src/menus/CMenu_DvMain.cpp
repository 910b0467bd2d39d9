/*
 * Builds the picture menu's title buttons at once and its panes on demand, then opens and closes
 * them from button callbacks. Each pane is known by one index, which selects its table row, its
 * window slot, its item array and its callbacks, so those four orders must agree. The callbacks
 * take no arguments: macros bind the index into one function per title or owner item, and the menu
 * itself comes from g_pfnGetCurrentMenu at the time of the call. Control then runs through
 * EnsurePane and ShowPane, while m_bMenuMode remembers whether a title click has opened the menu.
 * A provider therefore has to be set before any button can act.
 */
#include "menus/CMenu_DvMain.h"

#include "core/CKM.h"
#include "core/Globals.h"
#include "engine/CBkDialog.h"
#include "engine/CButtonST.h"
#include "engine/CFrame.h"
#include "engine/CFrameMgr.h"
#include "menus/CMenuPaneTable.h"
#include "menus/MenuParts.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <cstdio>

MenuProvider g_pfnGetCurrentMenu = nullptr;

namespace {

// The question that last stored a provider (or built a menu, since a question stores its provider
// right after building one); deleting that question's menus clears the provider, so a stale function
// of a deleted question is never called.
uint64_t g_nMenuProviderQuestion = 0;

// One template serves all panes, because each is resized to its background picture after it has
// been created.
constexpr int kPaneTemplate = 129;

struct CallbackPair {
    CMenu_DvMain::Callback click;
    CMenu_DvMain::Callback hover;
};

// Expands to nothing, so that the title table below takes only the top panes from the shared list.
#define QXV_DVMAIN_SKIP_S(nn, mm, n)

// Title callbacks in title order; owner-item callbacks by pane index (null for the top panes).
#define QXV_DVMAIN_TITLE_PAIR(nn, n) { &CMenu_DvMain::OnMenuTitleClick_##nn, &CMenu_DvMain::OnMenuTitleHover_##nn },
const CallbackPair kTitleCallbacks[] = { QXV_DVMAIN_PANES(QXV_DVMAIN_TITLE_PAIR, QXV_DVMAIN_SKIP_S) };

// The null pairs keep the positions aligned with the pane indexes. Entry 0 stands for pane 01 and
// stays null, and entry 1 holds the callbacks of 01_04. Without them a sub-pane index would pick
// another item's callbacks.
#define QXV_DVMAIN_NULL_PAIR(nn, n) { nullptr, nullptr },
#define QXV_DVMAIN_OWNER_PAIR(nn, mm, n) \
    { &CMenu_DvMain::OnSubPaneItemClick_##nn##_##mm, &CMenu_DvMain::OnSubPaneItemHover_##nn##_##mm },
const CallbackPair kOwnerCallbacks[] = { QXV_DVMAIN_PANES(QXV_DVMAIN_NULL_PAIR, QXV_DVMAIN_OWNER_PAIR) };
#undef QXV_DVMAIN_SKIP_S
#undef QXV_DVMAIN_TITLE_PAIR
#undef QXV_DVMAIN_NULL_PAIR
#undef QXV_DVMAIN_OWNER_PAIR

static_assert(std::size(kTitleCallbacks) == CMenu_DvMain::kTitleCount);
static_assert(std::size(kOwnerCallbacks) == CMenu_DvMain::kPaneCount);

// Turns a pane index into its table row, with null for an index outside the table.
const CMenuPane* Row(int index)
{
    auto panes = CMenuPaneTable::Panes();
    if (index < 0 || size_t(index) >= panes.size())
        return nullptr;
    return &panes[size_t(index)];
}

} // namespace

CMenu_DvMain::CMenu_DvMain(CFrame* pFrameWnd, int x, int y)
{
    // Without a live question there is no serial, and m_nQuestion stays 0. The destructor then
    // leaves the provider alone.
    if (CFrameMgr* q = CFrameMgr::RegisterObject(this)) {
        m_nQuestion = q->GetSerial();
        g_nMenuProviderQuestion = m_nQuestion;
    }
    m_pFrameWnd = pFrameWnd;
    m_bMenuMode = 0;
    m_nX = x;
    m_nY = y;
    m_strFolder = "menu_dvmain";
    // Comes last because it reads the frame, the origin and the folder set above.
    BuildTitleBar();
}

CMenu_DvMain::~CMenu_DvMain()
{
    // Only the question noted last may clear the provider. If question 8 has set its own provider
    // before the menus of question 7 are deleted, the serials differ and the newer provider
    // survives. The test for 0 keeps a menu without a question from matching a provider that was
    // set without one.
    if (m_nQuestion != 0 && g_nMenuProviderQuestion == m_nQuestion) {
        g_pfnGetCurrentMenu = nullptr;
        g_nMenuProviderQuestion = 0;
    }
}

void CMenu_DvMain::SetProvider(MenuProvider pfn)
{
    g_pfnGetCurrentMenu = pfn;
    // A serial of 0 matches no menu's destructor, so a provider stored without a live question
    // stays until it is replaced.
    g_nMenuProviderQuestion = g_pCurrentQuestion ? g_pCurrentQuestion->GetSerial() : 0;
}

void CMenu_DvMain::BuildTitleBar()
{
    if (!m_pFrameWnd || !m_pFrameWnd->hwnd())
        return;
    int x = m_nX;
    for (int i = 1; i <= kTitleCount; ++i) {
        auto* title = new CButtonST();
        m_pTitleBtn[i - 1] = title;
        // Created one pixel wide and high, since the real size is known only once the pictures are
        // set and FitToBitmap runs.
        title->Create("", kMenuButtonStyle, { x, m_nY, x + 1, m_nY + 1 }, m_pFrameWnd, CMenuPaneTable::kTitleId);
        char hot[64], normal[64];
        std::snprintf(hot, sizeof hot, "%s\\btn_%02d_in.jpg", m_strFolder.c_str(), i);
        std::snprintf(normal, sizeof normal, "%s\\btn_%02d_out.jpg", m_strFolder.c_str(), i);
        plat::ImageRef hotPicture = SubjectPicture(hot);
        title->SetStateBitmaps(hotPicture, 0, SubjectPicture(normal), 0);
        title->FitToBitmap();
        title->m_pfnOnClick = kTitleCallbacks[i - 1].click;
        title->m_pfnOnHover = kTitleCallbacks[i - 1].hover;
        // A title whose picture is missing has no width: the next one starts one pixel further.
        x += (hotPicture ? hotPicture->size().cx : 0) + 1;
    }
}

// Each array has one entry per item of its top pane, so the owner's number finds its slot
// directly. Entries of items that open nothing stay null.
std::span<CBkDialog*> CMenu_DvMain::SubPaneArray(int nTop)
{
    switch (nTop) {
    case 1:
        return m_pSubPane_01;
    case 2:
        return m_pSubPane_02;
    case 3:
        return m_pSubPane_03;
    case 4:
        return m_pSubPane_04;
    case 5:
        return m_pSubPane_05;
    case 6:
        return m_pSubPane_06;
    case 7:
        return m_pSubPane_07;
    case 8:
        return m_pSubPane_08;
    case 9:
        return m_pSubPane_09;
    default:
        return {};
    }
}

// Returns the address of the pointer, so that BuildPaneAt can store a pane through it and GetPane
// can read it. For "04_26" the top number is 4 and the owner 26, which leads to m_pSubPane_04[25];
// for "04" it is m_pPane[3].
CBkDialog** CMenu_DvMain::PaneSlot(int index)
{
    const CMenuPane* row = Row(index);
    if (!row)
        return nullptr;
    std::string_view key = row->m_pszKey;
    int top = (key[0] - '0') * 10 + (key[1] - '0');
    if (row->IsTop())
        return top >= 1 && top <= kTitleCount ? &m_pPane[top - 1] : nullptr;
    int owner = 0;
    CMenuPaneTable::Parent(*row, &owner);
    std::span<CBkDialog*> subs = SubPaneArray(top);
    if (owner < 1 || size_t(owner) > subs.size())
        return nullptr;
    return &subs[size_t(owner - 1)];
}

// The item arrays are separate members of different lengths, so the macros write one case per
// pane. The span carries the length along, and callers can limit their loops by it.
std::span<CButtonST*> CMenu_DvMain::ItemArray(int index)
{
    switch (index) {
#define QXV_DVMAIN_CASE_T(nn, n) \
    case kPane_##nn:             \
        return m_pItemBtn_##nn;
#define QXV_DVMAIN_CASE_S(nn, mm, n) \
    case kPane_##nn##_##mm:          \
        return m_pItemBtn_##nn##_##mm;
        QXV_DVMAIN_PANES(QXV_DVMAIN_CASE_T, QXV_DVMAIN_CASE_S)
#undef QXV_DVMAIN_CASE_T
#undef QXV_DVMAIN_CASE_S
    default:
        return {};
    }
}

CBkDialog* CMenu_DvMain::GetPane(int index) const
{
    // The cast lets the const getter share the lookup with the builder; nothing is changed through
    // it here.
    CBkDialog** slot = const_cast<CMenu_DvMain*>(this)->PaneSlot(index);
    return slot ? *slot : nullptr;
}

std::span<CButtonST* const> CMenu_DvMain::GetItems(int index) const
{
    return const_cast<CMenu_DvMain*>(this)->ItemArray(index);
}

// Creates the pane, places it, fills it with items and finally replaces the callbacks of owner
// items. A second call for the same index would overwrite the stored pointers, and the menu could
// no longer hide the first pane. EnsurePane is the way to build only when needed.
void CMenu_DvMain::BuildPaneAt(int index)
{
    const CMenuPane* row = Row(index);
    CBkDialog** slot = PaneSlot(index);
    if (!row || !slot || !m_pFrameWnd || !m_pFrameWnd->hwnd())
        return;
    std::string key = row->m_pszKey;

    auto* pane = new CBkDialog(m_pFrameWnd);
    *slot = pane;
    // The slot is already filled at this point, so after a failed creation EnsurePane sees a pane
    // and doesn't try again.
    if (!pane->Create(kPaneTemplate, m_pFrameWnd))
        return;
    plat::show_window(pane->hwnd(), plat::SW_HIDE);
    pane->SetBkBitmap(SubjectPicture(m_strFolder + "\\bk_" + key + ".jpg"), 1, 1, 0, 0);
    pane->FitToBkBitmap();
    // The table's offsets count from the menu's origin, so the origin is added here. Sub-panes use
    // the same origin, not that of their top pane.
    m_pFrameWnd->AddPopupAbsolute(pane, m_nX + row->m_nDx, m_nY + row->m_nDy);

    // The item array and the table row agree (a test holds them together); a disagreement would
    // only ever leave items out, never write past the array.
    std::span<CButtonST*> items = ItemArray(index);
    int count = std::min(row->m_nItems, int(items.size()));
    bool top = row->IsTop();
    int y = CMenuPaneTable::kItemFirstTop;
    for (int k = 1; k <= count; ++k) {
        // The gap goes in before the item and the step after it. In pane 03, with gaps 0, 7 and 9,
        // the first three items lie at 2, 27 and 54.
        y += row->Gap(k);
        auto* item = new CButtonST();
        items[size_t(k - 1)] = item;
        int x = CMenuPaneTable::kItemLeft;
        // Ids are unique only within a pane, as many panes start at 1010. Code that looks for an
        // item by id has to know its pane.
        item->Create("", kMenuButtonStyle, { x, y, x + 1, y + 1 }, pane, row->m_nFirstItemId + (k - 1));
        std::string stem = m_strFolder + "\\btn_" + row->ItemKey(k);
        item->SetStateBitmaps(SubjectPicture(stem + "_in.jpg"), 0, SubjectPicture(stem + "_out.jpg"), 0);
        item->FitToBitmap();
        pane->m_arrChildren.push_back(item);
        item->m_pfnOnClick = &CMenu_DvMain::OnMenuItemClick;
        // An item of a top pane closes any open sub-pane on hover. An item of a sub-pane must not,
        // or it would hide the pane it lies in.
        item->m_pfnOnHover = top ? &CMenu_DvMain::OnMenuItemHover : &CMenu_DvMain::OnSubMenuItemHover;
        y += CMenuPaneTable::kItemStep;
    }
    if (!top)
        return;
    // Runs after all items exist, because it replaces the plain callbacks set above. Owner 4 of
    // pane 01 gives the key "01_04" and index 1, which selects its pair. An owner outside the
    // built items or without a table row is skipped before the array is touched.
    for (int owner : row->m_owners) {
        int sub = CMenuPaneTable::IndexOf(row->ItemKey(owner));
        if (owner < 1 || owner > count || sub < 0)
            continue;
        CButtonST* item = items[size_t(owner - 1)];
        item->m_pfnOnClick = kOwnerCallbacks[sub].click;
        item->m_pfnOnHover = kOwnerCallbacks[sub].hover;
    }
}

// A pane that hasn't been built is passed over, so the loops that hide panes can run through every
// index.
void CMenu_DvMain::ShowPane(int index, bool bShow)
{
    CBkDialog* pane = GetPane(index);
    if (pane && pane->hwnd())
        plat::show_window(pane->hwnd(), bShow ? plat::SW_SHOW : plat::SW_HIDE);
}

void CMenu_DvMain::EnsurePane(int index)
{
    // Only a new pane needs the frame's popups placed again; an existing one returns at once.
    if (GetPane(index))
        return;
    BuildPaneAt(index);
    if (m_pFrameWnd)
        m_pFrameWnd->RepositionChildren();
}

bool CMenu_DvMain::AnyPaneShown() const
{
    // Looks at the windows themselves and not at m_bMenuMode, which can be 1 while every pane is
    // hidden.
    for (int i = 0; i < kPaneCount; ++i) {
        CBkDialog* pane = GetPane(i);
        if (pane && pane->hwnd() && (plat::get_style(pane->hwnd()) & plat::WS_VISIBLE))
            return true;
    }
    return false;
}

void CMenu_DvMain::HideSubSubPanes()
{
    // The provider is asked as everywhere else, but there is no third level to hide.
    if (g_pfnGetCurrentMenu)
        g_pfnGetCurrentMenu();
}

void CMenu_DvMain::HideSubPanes()
{
    // Row can't return null here, since the loop's limit and the table's checked size are both 52.
    for (int i = 0; i < kPaneCount; ++i)
        if (!Row(i)->IsTop())
            ShowPane(i, false);
    HideSubSubPanes();
}

void CMenu_DvMain::HidePanes()
{
    HideSubSubPanes();
    HideSubPanes();
    for (int i = 0; i < kPaneCount; ++i)
        if (Row(i)->IsTop())
            ShowPane(i, false);
}

void CMenu_DvMain::CloseAllPanes()
{
    HideSubSubPanes();
    HideSubPanes();
    HidePanes();
}

// --- Callbacks ----------------------------------------------------------------------------------
// Each works on the provider's menu; every button of a menu calls them with no arguments.

int CMenu_DvMain::TitleClick(int index)
{
    CMenu_DvMain* m = g_pfnGetCurrentMenu ? g_pfnGetCurrentMenu() : nullptr;
    if (!m)
        return 0;
    if (m->m_bMenuMode == 0) {
        m->m_bMenuMode = 1;
        m->EnsurePane(index);
        m->ShowPane(index, true);
    } else {
        m->m_bMenuMode = 0;
        m->CloseAllPanes();
    }
    return 0;
}

int CMenu_DvMain::TitleHover(int index)
{
    CMenu_DvMain* m = g_pfnGetCurrentMenu ? g_pfnGetCurrentMenu() : nullptr;
    if (!m)
        return 0;
    // Hiding comes before showing, because it also covers the pane about to be shown. Outside menu
    // mode the pane is still built but stays hidden, ready for a click.
    m->HidePanes();
    m->EnsurePane(index);
    if (m->m_bMenuMode == 1)
        m->ShowPane(index, true);
    return 0;
}

int CMenu_DvMain::OwnerClick(int index)
{
    // The same as a title click, on the sub-pane.
    return TitleClick(index);
}

// Hides the other sub-panes first, so at most one is open, and leaves the top pane alone. Unlike
// TitleHover it doesn't test the menu mode.
int CMenu_DvMain::OwnerHover(int index)
{
    CMenu_DvMain* m = g_pfnGetCurrentMenu ? g_pfnGetCurrentMenu() : nullptr;
    if (!m)
        return 0;
    m->HideSubPanes();
    m->EnsurePane(index);
    m->ShowPane(index, true);
    return 0;
}

int CMenu_DvMain::OnMenuItemClick()
{
    CMenu_DvMain* m = g_pfnGetCurrentMenu ? g_pfnGetCurrentMenu() : nullptr;
    if (!m)
        return 0;
    m->CloseAllPanes();
    // Leaving menu mode keeps the next rest on a title from opening a pane again.
    m->m_bMenuMode = 0;
    return 0;
}

// Resting on a plain item closes the sub-pane that a neighbouring owner item may have opened.
int CMenu_DvMain::OnMenuItemHover()
{
    CMenu_DvMain* m = g_pfnGetCurrentMenu ? g_pfnGetCurrentMenu() : nullptr;
    if (!m)
        return 0;
    m->HideSubSubPanes();
    m->HideSubPanes();
    return 0;
}

int CMenu_DvMain::OnSubMenuItemHover()
{
    CMenu_DvMain* m = g_pfnGetCurrentMenu ? g_pfnGetCurrentMenu() : nullptr;
    if (m)
        m->HideSubSubPanes();
    return 0;
}

int CMenu_DvMain::CloseOnHover()
{
    CMenu_DvMain* m = g_pfnGetCurrentMenu ? g_pfnGetCurrentMenu() : nullptr;
    if (m)
        m->CloseAllPanes();
    return 0;
}

// Each generated function fixes one pane index, since a button passes none:
// OnSubPaneItemHover_04_26 calls OwnerHover(kPane_04_26). A new entry in the pane list gets its
// callbacks here without further code.
#define QXV_DVMAIN_TITLE_DEF(nn, n)                                          \
    int CMenu_DvMain::OnMenuTitleClick_##nn() { return TitleClick(kPane_##nn); } \
    int CMenu_DvMain::OnMenuTitleHover_##nn() { return TitleHover(kPane_##nn); }
#define QXV_DVMAIN_OWNER_DEF(nn, mm, n)                                                                  \
    int CMenu_DvMain::OnSubPaneItemClick_##nn##_##mm() { return OwnerClick(kPane_##nn##_##mm); }         \
    int CMenu_DvMain::OnSubPaneItemHover_##nn##_##mm() { return OwnerHover(kPane_##nn##_##mm); }
QXV_DVMAIN_PANES(QXV_DVMAIN_TITLE_DEF, QXV_DVMAIN_OWNER_DEF)
#undef QXV_DVMAIN_TITLE_DEF
#undef QXV_DVMAIN_OWNER_DEF
