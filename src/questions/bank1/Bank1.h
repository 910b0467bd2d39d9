#pragma once
// The scripted classes of the first question bank (1001 to 1100), in number order.
#include "questions/common/CScriptedQuestionClass.h"

#include <span>

std::span<const CScriptedQuestionClass> Bank1Classes();
