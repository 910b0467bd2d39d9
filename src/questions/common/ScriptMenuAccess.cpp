/*
 * Turns textual menu keys into panes and buttons of the picture menu, so that callers need neither
 * pane indices nor the menu's class definition. Keys number titles and items from 1, while the
 * arrays behind them start at 0. Bad keys and null menus are answered with false or null.
 */
#include "questions/common/ScriptMenuAccess.h"

#include "engine/CBkDialog.h"
#include "engine/CButtonST.h"
#include "menus/CMenuPaneTable.h"
#include "menus/CMenu_DvMain.h"

#include <string>

namespace ScriptMenuAccess {

namespace {

// Accepts exactly two decimal digits, so "8" and "+8" fail; *n is written only on success.
bool TwoDigits(std::string_view s, int* n)
{
    if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9')
        return false;
    *n = (s[0] - '0') * 10 + (s[1] - '0');
    return true;
}

} // namespace

CMenu_DvMain* Create(CFrame* pFrame, int x, int y)
{
    if (!pFrame)
        return nullptr;
    return new CMenu_DvMain(pFrame, x, y);
}

bool BuildPane(CMenu_DvMain* pMenu, std::string_view key)
{
    int index = CMenuPaneTable::IndexOf(key);
    if (!pMenu || index < 0)
        return false;
    // An existing pane is kept, so repeated calls for one key are harmless.
    if (!pMenu->GetPane(index))
        pMenu->BuildPaneAt(index);
    return true;
}

CButtonST* Button(CMenu_DvMain* pMenu, std::string_view key)
{
    if (!pMenu)
        return nullptr;
    int n = 0;
    // "T08" gives n = 8 and so m_pTitleBtn[7].
    if (key.size() == 3 && key[0] == 'T') {
        if (!TwoDigits(key.substr(1), &n) || n < 1 || n > CMenu_DvMain::kTitleCount)
            return nullptr;
        return pMenu->m_pTitleBtn[n - 1];
    }
    // "NN_KK" or "NN_KK_MM": the pane key, an underscore, the item's two digits.
    size_t cut = key.rfind('_');
    // The npos test must come first: npos + 1 wraps to 0, and a bare "08" would then parse as an
    // item number.
    if (cut == std::string_view::npos || !TwoDigits(key.substr(cut + 1), &n))
        return nullptr;
    // For "02_21_01" the last underscore splits off item 1 of pane "02_21", which is items[0].
    int index = CMenuPaneTable::IndexOf(key.substr(0, cut));
    std::span<CButtonST* const> items = pMenu->GetItems(index);
    if (n < 1 || size_t(n) > items.size())
        return nullptr;
    return items[size_t(n - 1)];
}

void Close(CMenu_DvMain* pMenu)
{
    if (!pMenu)
        return;
    // IsOpen looks at this flag as well as at the panes, so both have to be reset.
    pMenu->m_bMenuMode = 0;
    pMenu->CloseAllPanes();
}

void SetProvider(Provider pfn)
{
    CMenu_DvMain::SetProvider(pfn);
}

bool IsOpen(CMenu_DvMain* pMenu)
{
    return pMenu && (pMenu->m_bMenuMode || pMenu->AnyPaneShown());
}

bool Available()
{
    return true;
}

} // namespace ScriptMenuAccess
