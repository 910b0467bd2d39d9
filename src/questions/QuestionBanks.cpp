/*
 * Merges the class tables of three banks into one list sorted by number, and the popup menus of
 * two sources into another. Each list is built on first use and then kept, so lookups and
 * registration read the same rows.
 */
#include "questions/QuestionBanks.h"

#include "engine/CQuestionFactory.h"
#include "questions/bank1/Bank1.h"
#include "questions/bank1/QuestionMenus.h"
#include "questions/bank2/Bank2.h"
#include "questions/bank3/Bank3.h"
#include "questions/bank3/Bank3Menus.h"

#include <algorithm>

std::span<const CScriptedQuestionClass> ScriptedQuestionClasses()
{
    // The merged vector is static because callers keep spans and row pointers into it.
    static const std::vector<CScriptedQuestionClass> classes = [] {
        std::vector<CScriptedQuestionClass> all;
        for (auto bank : { Bank1Classes(), Bank2Classes(), Bank3Classes() })
            all.insert(all.end(), bank.begin(), bank.end());
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.nID < b.nID; });
        return all;
    }();
    return classes;
}

const CScriptedQuestionClass* FindScriptedQuestionClass(int nID)
{
    // A linear search; an unknown number runs off the end and gives null.
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses())
        if (c.nID == nID)
            return &c;
    return nullptr;
}

const CQuestionScript* FindQuestionScript(int nID)
{
    const CScriptedQuestionClass* c = FindScriptedQuestionClass(nID);
    return c ? &c->pfnScript() : nullptr;
}

std::span<const CQuestionMenu> AllQuestionMenus()
{
    static const std::vector<CQuestionMenu> menus = [] {
        std::vector<CQuestionMenu> all;
        // Each menu is cloned, so the source tables keep their own.
        for (auto bank : { QuestionMenus(), Bank3Menus() })
            for (const CQuestionMenu& m : bank)
                all.push_back({ m.nID, m.menu.clone() });
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.nID < b.nID; });
        return all;
    }();
    return menus;
}

void AddScriptedQuestionClasses()
{
    // Registers in number order, then adds the menus and the third bank's own registrations.
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses())
        AddQuestionClass(c.nID, c.pfnCreate);
    RegisterQuestionMenus();
    RegisterBank3();
}
