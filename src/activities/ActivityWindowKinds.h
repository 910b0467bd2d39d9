#pragma once
// The kinds of top-level window the activities make (see platform/base/window_kinds.h).
#include "platform/base/window_kinds.h"

#define QXV_ACTIVITY_WINDOW_KINDS(X)                                                              \
    X(kExamToolWindow, "exam tool window")                                                        \
    X(kQuestionPicker, "question picker") /* the tool window's 选题 */                            \
    X(kExamTips, "exam tips")             /* the tool window's 操作提示 */

namespace activity_window_kind {

QXV_ACTIVITY_WINDOW_KINDS(QXV_WINDOW_KIND_CONSTANT)

inline constexpr const char* kActivityKinds[] = { QXV_ACTIVITY_WINDOW_KINDS(QXV_WINDOW_KIND_NAME) };

} // namespace activity_window_kind
