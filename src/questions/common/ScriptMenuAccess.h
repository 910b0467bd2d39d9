#pragma once
// The interpreter's use of the picture main menu, by key: the set-up builds panes and hooks items
// named by their keys, and the blink list names buttons by key ("Tnn" for title nn).
#include <string_view>

class CButtonST;
class CFrame;
class CMenu_DvMain;

namespace ScriptMenuAccess {

using Provider = CMenu_DvMain* (*)();

// A new menu on the frame window with its bar at (x, y) in the window's client area.
CMenu_DvMain* Create(CFrame* pFrame, int x, int y);
// Calls the builder of pane `key` ("08" or "02_21") unless that pane is built already. False for an
// unknown key.
bool BuildPane(CMenu_DvMain* pMenu, std::string_view key);
// The button of an item key ("08_05", "02_21_01") of a built pane, or of a title ("T08").
CButtonST* Button(CMenu_DvMain* pMenu, std::string_view key);
// Leaves menu mode and closes every pane.
void Close(CMenu_DvMain* pMenu);
void SetProvider(Provider pfn);
// In menu mode, or with a pane shown.
bool IsOpen(CMenu_DvMain* pMenu);
// True when the menu class is part of this build.
bool Available();

} // namespace ScriptMenuAccess
