#pragma once
// The simulated desktop's start button and start menu, laid over a frame window: the start button
// at (0, 570), the start-menu panel whose bottom edge rests on it, and fifteen cascade panels built
// the first time their chain is needed. Everything the learner sees is a picture of the folder
// "menu_smenu" in the shared picture store; panels are picture dialogs and items picture buttons.
//
// A click on the start button opens or closes the menu; resting on (or clicking) an owner item
// opens the chain of cascades that leads to it; resting on a plain start-menu item keeps the menu
// open with no cascade; a click on any other item closes the menu and every cascade. The menu
// records nothing and calls no question code.
//
// Ownership: the menu registers itself in the live question's object list; its start button, panels
// and item buttons register in the question's window list. The question deletes all of them; the
// menu's destructor destroys no window. Without a live question nothing is built, since nothing
// would own the windows.
//
// Every callback works on the menu that g_pfnGetCurrentStartMenu returns and does nothing while it
// returns null. The constructor clears the provider; a user stores its own after building the menu.
#include "engine/CObject.h"

#include <cstdint>
#include <span>

class CBkDialog;
class CButtonST;
class CFrame;
class CTbXPSMenu;

// Returns the start menu of the frame now shown, or null.
using StartMenuProvider = CTbXPSMenu* (*)();
extern StartMenuProvider g_pfnGetCurrentStartMenu;

// The cascades in field order: X(key, items).
#define QXV_SMENU_CASCADES(X)                                                                       \
    X(smenu_09, 4) X(prog, 18) X(prog_05, 5) X(prog_06, 15) X(prog_06_01, 4) X(prog_06_02, 6)      \
    X(prog_06_03, 9) X(prog_06_04, 3) X(prog_07, 1) X(prog_13, 1) X(prog_14, 3) X(prog_16, 1)      \
    X(prog_16_01, 1) X(prog_17, 3) X(prog_18, 2)

class CTbXPSMenu : public CObject {
public:
    using Callback = int (*)();

    static constexpr int kStartItems = 20;
    static constexpr int kCascadeCount = 15;
    static constexpr int kStartButtonTop = 570; // the start button's top, and the panel's bottom edge

    enum CascadeIndex {
#define QXV_SMENU_ENUM(key, n) kPane_##key,
        QXV_SMENU_CASCADES(QXV_SMENU_ENUM)
#undef QXV_SMENU_ENUM
            kCascadeEnd
    };
    static_assert(kCascadeEnd == kCascadeCount);

    // Builds the start button and the hidden start-menu panel with its items on the frame window.
    // (x, y) is kept but every place is fixed.
    CTbXPSMenu(CFrame* pFrameWnd, int x, int y);
    ~CTbXPSMenu() override;

    // One builder per cascade: builds it hidden with its items and enters it in the frame's popup
    // lists. It does not test whether the cascade exists already.
#define QXV_SMENU_BUILDER(key, n) \
    void BuildPane_##key() { BuildPaneAt(kPane_##key); }
    QXV_SMENU_CASCADES(QXV_SMENU_BUILDER)
#undef QXV_SMENU_BUILDER
    // The builder of cascade `index` (CascadeIndex); nothing out of range.
    void BuildPaneAt(int index);

    // The cascade of that index, null until built or out of range.
    CBkDialog* GetPane(int index) const;
    // The item array of that cascade (empty out of range); entries are null until it is built.
    std::span<CButtonST* const> GetItems(int index) const;
    // The key of a cascade ("prog_06_01"), or null out of range.
    static const char* KeyOf(int index);
    // The index of a key, or -1.
    static int IndexOf(const char* key);

    // Callbacks of the start button and the items.
    static int OnStartButtonClick();
    static int OnMenuItemClick();
    static int OnMenuItemHover();
    // Opens the chain of cascades down to KEY.
#define QXV_SMENU_CHAIN_CB(key, n) static int OnSubPaneItem_##key();
    QXV_SMENU_CASCADES(QXV_SMENU_CHAIN_CB)
#undef QXV_SMENU_CHAIN_CB

    // Stores a user's provider and notes the live question as its setter, so that deleting that
    // question clears it again.
    static void SetProvider(StartMenuProvider pfn);

    CFrame* m_pFrameWnd { nullptr };
    CBkDialog* m_pStartMenuPane { nullptr };
#define QXV_SMENU_PANE_FIELD(key, n) CBkDialog* m_pPane_##key { nullptr };
    QXV_SMENU_CASCADES(QXV_SMENU_PANE_FIELD)
#undef QXV_SMENU_PANE_FIELD
    CButtonST* m_pStartBtn { nullptr };
    CButtonST* m_pItemBtn_smenu[kStartItems] {};
#define QXV_SMENU_ITEM_FIELD(key, n) CButtonST* m_pItemBtn_##key[n] {};
    QXV_SMENU_CASCADES(QXV_SMENU_ITEM_FIELD)
#undef QXV_SMENU_ITEM_FIELD
    // The origin given to the constructor; nothing uses it.
    int m_nX { 0 };
    int m_nY { 0 };

private:
    CBkDialog** PaneSlot(int index);
    std::span<CButtonST*> ItemArray(int index);
    void BuildStartButton();
    void BuildStartMenuPane();
    // Builds the cascade when it is missing and places the frame's popups again.
    void EnsurePane(int index);
    void ShowPane(CBkDialog* pPane, bool bShow);
    // Hides every built cascade that is not on the chain down to `index` (-1: every cascade).
    void HideCascadesOutside(int index);
    // Opens the chain down to cascade `index` on the provider's menu.
    static int OpenChain(int index);

    // The question this menu registered with (0 without one), by its run-wide serial.
    uint64_t m_nQuestion { 0 };
};
