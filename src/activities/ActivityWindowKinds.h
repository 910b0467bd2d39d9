#pragma once
// The kinds of top-level window the activities make (see platform/base/window_kinds.h).
namespace activity_window_kind {

inline constexpr const char kExamToolWindow[] = "exam tool window";
inline constexpr const char kQuestionPicker[] = "question picker"; // the tool window's 选题
inline constexpr const char kExamTips[] = "exam tips";             // the tool window's 操作提示

inline constexpr const char* kActivityKinds[] = { kExamToolWindow, kQuestionPicker, kExamTips };

} // namespace activity_window_kind
