#pragma once
// Questions 1101 and on.
#include "questions/common/CScriptedQuestionClass.h"

#include <span>

std::span<const CScriptedQuestionClass> Bank2Classes();
