#include "questions/bank3/Bank3.h"

#include "questions/bank3/TemplateQuestions.h"

std::span<const CScriptedQuestionClass> Bank3Classes()
{
    return {};
}

void RegisterBank3()
{
    AddQuestionClasses(TemplateQuestionClasses());
}
