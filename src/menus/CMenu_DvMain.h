#pragma once
// The picture main menu of the simulated image editor, laid over a frame window: nine title buttons
// on the frame's own picture of the menu bar, and drop-down panes (picture windows with one picture
// button per item) built on first use. Nothing of it is text; every title, pane and item is a
// picture of the folder "menu_dvmain" in the shared picture store.
//
// A click on a title enters menu mode and opens its pane; resting on another title while in menu
// mode switches panes; resting on an item that owns a sub-pane opens it; a click on any plain item
// (or on a title or owner item while open) closes the menu. Question classes build the panes on the
// path to the item they expect, hook that item's click and add the path to the frame's blink list.
//
// Ownership: the menu registers itself in the live question's object list; its title buttons, panes
// and item buttons register in the question's window list. The question deletes all of them; the
// menu's destructor destroys no window. Pane and item pointers stay null until their pane is built.
//
// Every callback of the menu's buttons works on the menu that g_pfnGetCurrentMenu returns (the menu
// of the frame on screen) and does nothing when it returns null.
#include "engine/CObject.h"

#include <cstdint>
#include <span>
#include <string>

class CBkDialog;
class CButtonST;
class CFrame;
class CMenu_DvMain;

// Returns the menu of the frame now shown, or null. Question classes set it right after building a
// menu; it is cleared when the question that set it is deleted.
using MenuProvider = CMenu_DvMain* (*)();
extern MenuProvider g_pfnGetCurrentMenu;

// Every pane in builder order: T(top key, items) for a top pane, S(top key, owner item, items) for
// the sub-pane that item of that top pane opens. The same order as CMenuPaneTable::Panes().
#define QXV_DVMAIN_PANES(T, S)                                                                              \
    T(01, 20) S(01, 04, 1) S(01, 11, 2) S(01, 12, 1) S(01, 13, 5) S(01, 14, 8) S(01, 19, 1)                 \
    T(02, 21) S(02, 14, 11) S(02, 18, 4) S(02, 21, 10)                                                      \
    T(03, 15) S(03, 01, 13) S(03, 02, 17) S(03, 08, 6)                                                      \
    T(04, 26) S(04, 01, 6) S(04, 05, 19) S(04, 06, 3) S(04, 07, 11) S(04, 08, 14) S(04, 10, 12)             \
    S(04, 11, 7) S(04, 13, 4) S(04, 15, 3) S(04, 19, 4) S(04, 20, 6) S(04, 26, 3)                           \
    T(05, 12) S(05, 07, 4)                                                                                  \
    T(06, 15) S(06, 02, 9) S(06, 03, 8) S(06, 04, 6) S(06, 05, 12) S(06, 06, 4) S(06, 07, 2) S(06, 08, 14)  \
    S(06, 09, 6) S(06, 10, 7) S(06, 11, 6) S(06, 12, 15) S(06, 13, 4) S(06, 14, 6) S(06, 15, 2)            \
    T(07, 19) S(07, 02, 12) S(07, 11, 9) S(07, 14, 6)                                                       \
    T(08, 21)                                                                                               \
    T(09, 10) S(09, 03, 30)

class CMenu_DvMain : public CObject {
public:
    using Callback = int (*)();

    static constexpr int kTitleCount = 9;
    static constexpr int kPaneCount = 52;

    // Pane indexes in builder order (kPane_01, kPane_01_04, ... kPane_09_03).
    enum PaneIndex {
#define QXV_DVMAIN_ENUM_T(nn, n) kPane_##nn,
#define QXV_DVMAIN_ENUM_S(nn, mm, n) kPane_##nn##_##mm,
        QXV_DVMAIN_PANES(QXV_DVMAIN_ENUM_T, QXV_DVMAIN_ENUM_S)
#undef QXV_DVMAIN_ENUM_T
#undef QXV_DVMAIN_ENUM_S
            kPaneEnd
    };
    static_assert(kPaneEnd == kPaneCount);

    // Builds the title bar at (x, y) in the frame window's client pixels; no pane yet. Registers
    // with the live question, which deletes the menu; without one the caller owns it.
    CMenu_DvMain(CFrame* pFrameWnd, int x, int y);
    // Releases the folder string; the windows belong to the question.
    ~CMenu_DvMain() override;

    // Hides every pane and sub-pane of this menu; menu mode stays as it is.
    void CloseAllPanes();
    // Hides the top panes (and the sub-panes with them).
    void HidePanes();
    void HideSubPanes();
    // The menu has no third level: nothing to hide.
    void HideSubSubPanes();

    // One builder per pane: builds the pane hidden, with all its items, and records its place in the
    // frame window's popup list. It does not test whether the pane exists already.
#define QXV_DVMAIN_BUILDER_T(nn, n) \
    void BuildPane_##nn() { BuildPaneAt(kPane_##nn); }
#define QXV_DVMAIN_BUILDER_S(nn, mm, n) \
    void BuildPane_##nn##_##mm() { BuildPaneAt(kPane_##nn##_##mm); }
    QXV_DVMAIN_PANES(QXV_DVMAIN_BUILDER_T, QXV_DVMAIN_BUILDER_S)
#undef QXV_DVMAIN_BUILDER_T
#undef QXV_DVMAIN_BUILDER_S

    // The builder of pane `index` (PaneIndex); nothing for an index out of range.
    void BuildPaneAt(int index);
    // The pane of that index, null until built or out of range.
    CBkDialog* GetPane(int index) const;
    // The item array of that pane (empty out of range); entries are null until the pane is built.
    std::span<CButtonST* const> GetItems(int index) const;
    // Whether a pane of this menu is shown.
    bool AnyPaneShown() const;

    // Callbacks of the titles, owner items and plain items.
#define QXV_DVMAIN_TITLE_CB(nn, n)         \
    static int OnMenuTitleClick_##nn();    \
    static int OnMenuTitleHover_##nn();
#define QXV_DVMAIN_OWNER_CB(nn, mm, n)            \
    static int OnSubPaneItemClick_##nn##_##mm();  \
    static int OnSubPaneItemHover_##nn##_##mm();
    QXV_DVMAIN_PANES(QXV_DVMAIN_TITLE_CB, QXV_DVMAIN_OWNER_CB)
#undef QXV_DVMAIN_TITLE_CB
#undef QXV_DVMAIN_OWNER_CB
    static int OnMenuItemClick();
    static int OnMenuItemHover();
    static int OnSubMenuItemHover();
    // Closes the provider's menu on a rest. Kept with the menu's published callbacks, though no
    // button keeps it (every title and item gets its own hover), so it never runs.
    static int CloseOnHover();

    std::string m_strFolder;
    int m_bMenuMode { 0 };
    int m_nX { 0 };
    int m_nY { 0 };
    CFrame* m_pFrameWnd { nullptr };
    CBkDialog* m_pPane[9] {};
    CBkDialog* m_pSubPane_01[20] {};
    CBkDialog* m_pSubPane_02[21] {};
    CBkDialog* m_pSubPane_03[15] {};
    CBkDialog* m_pSubPane_04[26] {};
    CBkDialog* m_pSubPane_05[12] {};
    CBkDialog* m_pSubPane_06[15] {};
    CBkDialog* m_pSubPane_07[19] {};
    CBkDialog* m_pSubPane_08[21] {};
    CBkDialog* m_pSubPane_09[10] {};
    CButtonST* m_pTitleBtn[9] {};
#define QXV_DVMAIN_ITEMS_T(nn, n) CButtonST* m_pItemBtn_##nn[n] {};
#define QXV_DVMAIN_ITEMS_S(nn, mm, n) CButtonST* m_pItemBtn_##nn##_##mm[n] {};
    QXV_DVMAIN_PANES(QXV_DVMAIN_ITEMS_T, QXV_DVMAIN_ITEMS_S)
#undef QXV_DVMAIN_ITEMS_T
#undef QXV_DVMAIN_ITEMS_S

    // Stores a question's provider in g_pfnGetCurrentMenu and notes the live question as its setter,
    // so that deleting that question clears it.
    static void SetProvider(MenuProvider pfn);

private:
    CBkDialog** PaneSlot(int index);
    std::span<CBkDialog*> SubPaneArray(int nTop);
    std::span<CButtonST*> ItemArray(int index);
    void BuildTitleBar();
    void ShowPane(int index, bool bShow);
    // Builds the pane when it is missing and places the frame's popups again.
    void EnsurePane(int index);

    static int TitleClick(int index);
    static int TitleHover(int index);
    static int OwnerClick(int index);
    static int OwnerHover(int index);

    // The question this menu registered with (0 without one), by its run-wide serial.
    uint64_t m_nQuestion { 0 };
};
