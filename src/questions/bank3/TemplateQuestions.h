#pragma once
// The factory entries of questions 1260 to 1400, one class per number (CTM1260 ... CTM1400). They
// have no script table: the content generator gives them packs of their own and the walks leave
// them out.
#include "engine/CQuestionFactory.h"

#include <span>

inline constexpr int kFirstTemplateQuestion = 1260;
inline constexpr int kLastTemplateQuestion = 1400;

std::span<const CQuestionClass> TemplateQuestionClasses();
