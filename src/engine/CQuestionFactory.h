#pragma once
// The table from question number to question class. The question banks fill it at start-up with
// explicit tables; the engine's tests put in classes of their own.
//
// CreateQuestion (declared in CFrameMgr.h) builds a question of a number in the table:
//   1. construct the class and make it g_pCurrentQuestion before anything else (frame data,
//      windows and the pack reader register with it);
//   2. store the number, owner, frame origin and show-help flag; find the catalogue record;
//   3. unpack the pack "dat/tmdb/<n>.dat" (pictures into the question, the two scripts into the
//      page folder, after removing the previous question's scripts);
//   4. read the frame script and build one hidden frame window per frame;
//   5. SetupFrame(0), RepositionChildren on every frame, and the method marks of earlier runs.
// A number without a class gives null and builds nothing.
#include <span>

class CFrameMgr;

using QuestionConstructor = CFrameMgr* (*)();

struct CQuestionClass {
    int nID;
    QuestionConstructor pfnCreate;
};

// Adds the entries of a table; a number given again replaces its earlier entry.
void AddQuestionClasses(std::span<const CQuestionClass> table);
void AddQuestionClass(int nID, QuestionConstructor pfnCreate);
// Null when the number has no class.
QuestionConstructor FindQuestionClass(int nID);
void ClearQuestionClasses();

// The constructor of a class, for the tables: QuestionClassOf<CTM1001>.
template<class T>
CFrameMgr* QuestionClassOf()
{
    return new T();
}
