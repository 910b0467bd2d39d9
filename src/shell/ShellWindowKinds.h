#pragma once
// The kinds of top-level window the study shell makes (see platform/base/window_kinds.h).
namespace shell_window_kind {

inline constexpr const char kMainWindow[] = "main window";   // template 102
inline constexpr const char kSplash[] = "splash";
inline constexpr const char kHelpWindow[] = "help window";   // template 271, caption 帮助
inline constexpr const char kMinimisedTab[] = "minimised tab"; // where the desktop cannot minimise

inline constexpr const char* kShellKinds[] = { kMainWindow, kSplash, kHelpWindow, kMinimisedTab };

} // namespace shell_window_kind
