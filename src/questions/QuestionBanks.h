#pragma once
// Every scripted question class of the program, by number, with its table. The program calls
// AddScriptedQuestionClasses once at start-up, before the first question is created: it fills the
// question factory's table (the template questions 1260 to 1400 included, which have no table) and
// the resource-menu table the questions' popup menus come from. The content generator and the
// driver read the tables through ScriptedQuestionClasses.
#include "questions/bank1/QuestionMenus.h"
#include "questions/common/CScriptedQuestionClass.h"

#include <span>
#include <vector>

// In question number order.
std::span<const CScriptedQuestionClass> ScriptedQuestionClasses();
const CScriptedQuestionClass* FindScriptedQuestionClass(int nID);
// The table of a question, or null when the number has no scripted class.
const CQuestionScript* FindQuestionScript(int nID);
void AddScriptedQuestionClasses();
// Every popup menu the questions open, of every bank, in id order.
std::span<const CQuestionMenu> AllQuestionMenus();
