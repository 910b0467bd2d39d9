#pragma once
// The factory entries of questions 1260 to 1400, one class per number (CTM1260 ... CTM1400). They
// have no script table: the content generator gives them packs of their own and the walks leave
// them out.
#include "core/QuestionNumbers.h"
#include "engine/CQuestionFactory.h"

#include <span>

std::span<const CQuestionClass> TemplateQuestionClasses();
