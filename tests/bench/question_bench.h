#pragma once
// What the question benchmarks open their question on: a program folder in a temporary folder, a
// subject made the current one, question 1001 of the benchmark's own class, and its owner window.
// The benchmark writes the question's pack and the subject's pictures.
#include "core/CKM.h"
#include "core/Globals.h"
#include "engine/CFrameMgr.h"
#include "engine/CQuestionFactory.h"
#include "platform/runtime/runtime.h"
#include "support/program_folder.h"
#include "support/temp_dir.h"

#include <string>

namespace bench {

class QuestionStage {
public:
    static constexpr int kQuestion = 1001;

    explicit QuestionStage(QuestionConstructor question)
    {
        qxvtest::enter_program_folder(dir);
        g_pCurrentSubject = &subject;
        AddQuestionClass(kQuestion, question);
        qxvtest::create_test_window(owner);
    }
    ~QuestionStage()
    {
        owner.destroy_window();
        g_pCurrentSubject = nullptr;
        ClearQuestionClasses();
        g_strAppDir.clear();
    }
    QuestionStage(const QuestionStage&) = delete;
    QuestionStage& operator=(const QuestionStage&) = delete;

    // Creates the question and runs it through to frame 1 on the screen.
    CFrameMgr* Open()
    {
        CFrameMgr* q = CreateQuestion(&owner, 0, 2, 1, kQuestion);
        q->SetOwner(&owner);
        q->StartQuestion();
        plat::run_until_idle();
        return q;
    }
    std::string PackPath() const { return dir / ("dat/tmdb/" + std::to_string(kQuestion) + ".dat"); }

    qxvtest::TempDir dir { "qxv-bench" };
    CKM subject;
    plat::Window owner;
};

} // namespace bench
