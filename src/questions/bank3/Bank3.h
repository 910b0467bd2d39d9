#pragma once
// Questions 1201 to 1259 (scripted) and 1260 to 1400 (templates, see TemplateQuestions.h).
#include "questions/common/CScriptedQuestionClass.h"

#include <span>

std::span<const CScriptedQuestionClass> Bank3Classes();
// The factory entries of the template questions and the popup menus that only this bank opens.
void RegisterBank3();
