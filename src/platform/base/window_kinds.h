#pragma once
// The kinds of top-level window, by name. Whoever creates a top-level window names its kind
// (CreateParams::kind, DialogTemplate::kind or Dialog::set_kind); on a desktop the name goes with
// the native window (the X property _QXV_WINDOW_KIND), so that a look at the screen tells which
// window is which, and a window made without a kind shows as "unnamed ..." there.
//
// The platform names the kinds it makes itself here; the layers above name theirs next to their
// windows (shell/ShellWindowKinds.h, activities/ActivityWindowKinds.h). Together the lists are
// every kind of window the program can show.
namespace plat::window_kind {

inline constexpr const char kMessageBox[] = "message box";
inline constexpr const char kPopupMenu[] = "popup menu";   // menus, the input method's list among them
inline constexpr const char kDropList[] = "drop list";     // a combo box's list
inline constexpr const char kTooltip[] = "tooltip";
inline constexpr const char kDragImage[] = "drag image";   // the picture that follows a drag
inline constexpr const char kPicturePopup[] = "picture popup"; // template 130: a simulated start menu's cascade
inline constexpr const char kHintWindow[] = "hint window"; // template 135: a question's hint lines

inline constexpr const char* kPlatformKinds[] = {
    kMessageBox, kPopupMenu, kDropList, kTooltip, kDragImage, kPicturePopup, kHintWindow,
};

} // namespace plat::window_kind
