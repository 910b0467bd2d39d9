/*
 * Keeps one map from question number to constructor function, which the functions here fill,
 * search and clear.
 */
#include "engine/CQuestionFactory.h"

#include <map>

namespace {
std::map<int, QuestionConstructor>& Table()
{
    // Built on the first call, so adding classes also works during static initialisation.
    static std::map<int, QuestionConstructor> table;
    return table;
}
} // namespace

void AddQuestionClasses(std::span<const CQuestionClass> table)
{
    for (const auto& entry : table)
        AddQuestionClass(entry.nID, entry.pfnCreate);
}

void AddQuestionClass(int nID, QuestionConstructor pfnCreate)
{
    // A null constructor removes the number's entry.
    if (pfnCreate)
        Table()[nID] = pfnCreate;
    else
        Table().erase(nID);
}

QuestionConstructor FindQuestionClass(int nID)
{
    auto it = Table().find(nID);
    return it == Table().end() ? nullptr : it->second;
}

void ClearQuestionClasses()
{
    Table().clear();
}
