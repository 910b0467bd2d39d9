#pragma once
// The kinds of window. Whoever creates a window names its kind, and cannot leave it out: the
// creation's parameters (CreateParams, DialogTemplate) take a WindowKind when they are made, and
// a WindowKind has no default. A top-level window's kind is a name from one of the program's lists
// of kinds; a window inside another names WindowKind::child(). On a desktop the name goes with
// the native window (the X property _QXV_WINDOW_KIND), so that a look at the screen tells which
// window is which; a top-level window made with the child kind shows as "unnamed ..." there,
// which no list holds.
//
// Each layer declares the kinds it makes in one list (an X-macro: QXV_PLATFORM_WINDOW_KINDS below,
// QXV_SHELL_WINDOW_KINDS in shell/ShellWindowKinds.h, QXV_ENGINE_WINDOW_KINDS in
// engine/EngineWindowKinds.h, QXV_ACTIVITY_WINDOW_KINDS in activities/ActivityWindowKinds.h). The
// list makes both the constants the creators name and the table of every name, so no kind can be
// named that the tables lack.
#include <string_view>

namespace plat {

class WindowKind {
public:
    // A kind of top-level window by its name, as the kind lists declare it.
    consteval explicit WindowKind(const char* name) : m_name(name) { }
    // A window that lies inside its parent: no window of the desktop, so no kind of its own.
    static constexpr WindowKind child() { return WindowKind(); }

    constexpr const char* name() const { return m_name; }
    constexpr bool is_child() const { return m_name[0] == '\0'; }
    friend constexpr bool operator==(WindowKind a, WindowKind b) { return std::string_view(a.m_name) == b.m_name; }

private:
    constexpr WindowKind() = default;
    const char* m_name { "" };
};

} // namespace plat

// The pieces a kind list expands into: a constant per kind, and the name of each.
#define QXV_WINDOW_KIND_CONSTANT(id, name) inline constexpr ::plat::WindowKind id { name };
#define QXV_WINDOW_KIND_NAME(id, name) name,

// The kinds the platform makes itself.
#define QXV_PLATFORM_WINDOW_KINDS(X)                                                              \
    X(kMessageBox, "message box")                                                                 \
    X(kPopupMenu, "popup menu")         /* menus, the input method's list among them */           \
    X(kDropList, "drop list")           /* a combo box's list */                                  \
    X(kTooltip, "tooltip")                                                                        \
    X(kDragImage, "drag image")         /* the picture that follows a drag */                     \
    X(kPicturePopup, "picture popup")   /* template 130: a simulated start menu's cascade */      \
    X(kHintWindow, "hint window")       /* template 135: a question's hint lines */

namespace plat::window_kind {

QXV_PLATFORM_WINDOW_KINDS(QXV_WINDOW_KIND_CONSTANT)

inline constexpr const char* kPlatformKinds[] = { QXV_PLATFORM_WINDOW_KINDS(QXV_WINDOW_KIND_NAME) };

} // namespace plat::window_kind
