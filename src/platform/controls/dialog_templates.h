#pragma once
// The dialog templates of the simulation engine, the first entries of the template table.
#include "platform/controls/dialog.h"

#include <utility>
#include <vector>

namespace plat {

// Picture windows: frames, the finish box and menu panes (a child without border or controls).
constexpr int IDD_PICTURE_CHILD = 129;
// The cascades of the simulated start menu (a popup without border or controls).
constexpr int IDD_PICTURE_POPUP = 130;
// The hint window: a popup holding the page view (item 1034) over its whole area.
constexpr int IDD_HINT = 135;
constexpr int IDC_HINT_BROWSER = 1034;
// The taskbar properties page.
constexpr int IDD_TASKBAR_PAGE = 137;

// The class name of the page view in templates; the HTML layer registers its factory.
constexpr const char* kWebBrowserClass = "WebBrowser";

std::vector<std::pair<int, DialogTemplate>> engine_dialog_templates();

} // namespace plat
