// Every question walked from its own table: for each row, reach its frame along the main path, act
// as a person would (menu clicks, key chords, edits, list choices, clicks, drags, drawings, popup
// choices) and check that exactly that method of that frame is recorded and the right frame follows;
// before that, probes derived from the row (one pixel outside each edge, a missing or forbidden
// modifier, each condition broken alone, another popup command, another menu item, another value)
// must change nothing. Each frame's set-up is checked on its first showing, and the end of the
// question: status, finish box, the player's notice, and exam mode.
#include "script_walker.h"

namespace walk_test {

using namespace qtest;

class WalkTest : public ScriptWalker, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ScriptWalker::SetUp();
        Use(GetParam());
    }
};

TEST_P(WalkTest, EveryRowAndItsProbes)
{
    std::set<int> checked;
    for (size_t i = 0; i < s->m_rows.size(); ++i) {
        const CScriptRow& r = s->m_rows[i];
        SCOPED_TRACE("row " + std::to_string(i) + ": frame " + std::to_string(r.m_nFrame) + " method " + std::to_string(r.m_nMethod));
        ASSERT_NE(Open(s->m_nID), nullptr);
        Reach(r.m_nFrame);
        if (HasFatalFailure())
            return;
        if (checked.insert(r.m_nFrame).second)
            CheckSetup(r.m_nFrame);
        ClearRecords();
        plat::clear_message_box_log();
        ProbeForeignKeys(r.m_nFrame);
        Probe(r);
        ClearRecords();
        player.posted.clear();
        player.params.clear();
        Act(r, int(i));
        // A row without a method moves on and records nothing.
        std::vector<Record> expected;
        if (r.m_nMethod > 0)
            expected.push_back({ r.m_nFrame, r.m_nMethod });
        EXPECT_EQ(Records(), expected);
        EXPECT_EQ(Cur(), r.TargetFrame());
        EXPECT_TRUE(Boxes().empty());
        if (r.TargetFrame() == s->m_nFrames) {
            CheckEnd(false);
            // Status 2 once every method of every step has been used over the runs: the rows come in
            // frame order, so that is at the table's last row.
            EXPECT_EQ(tm->m_nStatus, i + 1 == s->m_rows.size() ? 2 : 1);
        }
    }

    // In an exam the last frame records the result and shows no finish box.
    player.posted.clear();
    player.params.clear();
    ASSERT_NE(Open(s->m_nID, true), nullptr);
    Reach(s->m_nFrames);
    CheckEnd(true);
    EXPECT_EQ(tm->m_nExamResult, 1);
}

std::vector<int> QuestionNumbers()
{
    std::vector<int> out;
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses())
        out.push_back(c.nID);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Bank1, WalkTest, ::testing::ValuesIn(QuestionNumbers()),
    [](const ::testing::TestParamInfo<int>& info) { return "Q" + std::to_string(info.param); });

} // namespace walk_test
