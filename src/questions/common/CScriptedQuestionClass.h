#pragma once
// One scripted question class as the banks list it: its number, its table, its named callbacks and
// its constructor for the factory.
#include "engine/CQuestionFactory.h"
#include "questions/common/CScriptCallback.h"
#include "questions/common/ScriptTable.h"

#include <span>

struct CScriptedQuestionClass {
    int nID { 0 };
    const CQuestionScript& (*pfnScript)() { nullptr };
    std::span<const CScriptCallback> (*pfnCallbacks)() { nullptr };
    QuestionConstructor pfnCreate { nullptr };
};

// The entry of class T.
template<class T>
constexpr CScriptedQuestionClass ScriptedClassOf(int nID)
{
    return { nID, &T::Script, &T::Callbacks, &QuestionClassOf<T> };
}
