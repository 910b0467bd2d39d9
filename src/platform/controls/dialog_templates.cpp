/*
 * Builds the engine's dialog templates as plain data, each paired with its resource id. A new
 * vector is filled on each call, so a caller may change its copy freely.
 */
#include "platform/controls/dialog_templates.h"

#include "platform/base/control_codes.h"
#include "platform/base/window_kinds.h"
#include "platform/base/winapi.h"

namespace plat {

std::vector<std::pair<int, DialogTemplate>> engine_dialog_templates()
{
    std::vector<std::pair<int, DialogTemplate>> out;

    DialogTemplate child(WindowKind::child());
    child.style = WS_CHILD | DS_SETFONT;
    child.cx = 316;
    child.cy = 181;
    child.font_face = "MS Sans Serif";
    child.font_points = 8;
    out.emplace_back(IDD_PICTURE_CHILD, child);

    // No DS_SETFONT and no face here: the empty font_face selects the default GUI font, which also
    // sets the size of the dialog units.
    DialogTemplate popup(window_kind::kPicturePopup);
    popup.style = WS_POPUP;
    popup.cx = 187;
    popup.cy = 94;
    out.emplace_back(IDD_PICTURE_POPUP, popup);

    DialogTemplate hint(window_kind::kHintWindow);
    hint.style = WS_POPUP | WS_SYSMENU | DS_SETFONT;
    hint.cx = 187;
    hint.cy = 96;
    hint.font_face = "宋体";
    hint.font_points = 12;
    // The item repeats the popup's 187 by 96 units, so the page view covers the client area;
    // change both sizes together.
    hint.items.push_back({ kWebBrowserClass, "", IDC_HINT_BROWSER, 0, 0, 187, 96, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0 });
    out.emplace_back(IDD_HINT, hint);

    DialogTemplate page(WindowKind::child());
    page.style = WS_CHILD | DS_SETFONT;
    page.cx = 235;
    page.cy = 278;
    page.font_face = "宋体";
    page.font_points = 10;
    const uint32_t push = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    // WS_GROUP on 1001 but not on 1002 keeps both radio buttons in one group. The last three
    // buttons have ids of their own, not IDOK or IDCANCEL, so clicking them does not reach on_ok
    // or on_cancel.
    page.items = {
        { "Button", "[开始]菜单(S)", 1001, 13, 168, 65, 11, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, 0 },
        { "Button", "经典[开始]菜单(M)", 1002, 13, 209, 80, 10, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 0 },
        { "Button", "自定义(C)...", 1003, 171, 167, 51, 14, push, 0 },
        { "Button", "自定义(C)...", 1004, 172, 208, 50, 12, push, 0 },
        { "Button", "", 1011, 204, 3, 12, 13, push, 0 },
        { "Button", "", 1012, 217, 3, 12, 13, push, 0 },
        { "Button", "确定", 1013, 90, 259, 43, 13, push, 0 },
        { "Button", "取消", 1014, 136, 259, 43, 13, push, 0 },
        { "Button", "应用", 1015, 183, 258, 43, 15, push, 0 },
    };
    out.emplace_back(IDD_TASKBAR_PAGE, page);
    return out;
}

} // namespace plat
