#pragma once
// Questions 1001 to 1044.
#include "questions/common/CScriptedQuestionClass.h"

#include <span>

std::span<const CScriptedQuestionClass> Bank1Classes();
