#pragma once
// The kinds of top-level window the question engine makes (see platform/base/window_kinds.h).
#include "platform/base/window_kinds.h"

#define QXV_ENGINE_WINDOW_KINDS(X)                                                                \
    X(kQuestionReaper, "question reaper") /* hidden: deletes a finished question after its code */

namespace engine_window_kind {

QXV_ENGINE_WINDOW_KINDS(QXV_WINDOW_KIND_CONSTANT)

inline constexpr const char* kEngineKinds[] = { QXV_ENGINE_WINDOW_KINDS(QXV_WINDOW_KIND_NAME) };

} // namespace engine_window_kind
