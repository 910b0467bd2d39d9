/*
 * Reduces the scripted questions to one base number per group of ten.
 */
#include "support/question_groups.h"

#include "questions/QuestionBanks.h"

namespace qxvtest {

std::vector<int> scripted_question_groups()
{
    std::vector<int> groups;
    // Only the last base is compared, so the questions must come in number order. 1010 gives 1000,
    // 1011 gives 1010.
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses())
        if (groups.empty() || groups.back() != (c.nID - 1) / 10 * 10)
            groups.push_back((c.nID - 1) / 10 * 10);
    return groups;
}

} // namespace qxvtest
