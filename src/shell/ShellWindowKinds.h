#pragma once
// The kinds of top-level window the study shell makes (see platform/base/window_kinds.h).
#include "platform/base/window_kinds.h"

#define QXV_SHELL_WINDOW_KINDS(X)                                                                 \
    X(kMainWindow, "main window")       /* template 102 */                                        \
    X(kSplash, "splash")                                                                          \
    X(kHelpWindow, "help window")       /* template 271, caption 帮助 */                          \
    X(kMinimisedTab, "minimised tab")   /* where the desktop cannot minimise */

namespace shell_window_kind {

QXV_SHELL_WINDOW_KINDS(QXV_WINDOW_KIND_CONSTANT)

inline constexpr const char* kShellKinds[] = { QXV_SHELL_WINDOW_KINDS(QXV_WINDOW_KIND_NAME) };

} // namespace shell_window_kind
