// The bank's own question classes on their generated packs, played by the exercise player.
#include "exer_fixture.h"

#include "questions/QuestionBanks.h"
#include "support/question_groups.h"

namespace exer_bank_test {

using namespace shelltest;

// The scripted questions in groups of ten numbers (1001-1010, 1011-1020, ...), played side by side.
class ExerBankTest : public ExerTest, public ::testing::WithParamInterface<int> { };

// Every scripted question's demonstration runs through the player to the question's last frame,
// records no method and no finished status, and the question is then loaded afresh.
TEST_P(ExerBankTest, EveryBankQuestionDemonstratesThroughThePlayer)
{
    std::vector<int> numbers;
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses())
        if (c.nID > GetParam() && c.nID <= GetParam() + 10)
            numbers.push_back(c.nID);
    ASSERT_FALSE(numbers.empty());
    UseGeneratedQuestions(numbers);
    OpenDatabase();
    StartMain();
    AddScriptedQuestionClasses();
    Play(numbers);

    for (size_t k = 1; k <= numbers.size(); ++k) {
        SCOPED_TRACE(numbers[k - 1]);
        Player().LoadQuestion(int(k));
        drv.run();
        plat::clear_message_box_log();
        ASSERT_NE(g_pCurrentQuestion, nullptr);
        int frames = int(g_pCurrentQuestion->m_arrFrames.size());
        ASSERT_TRUE(ClickPlayer("ButtonSlide"));
        ASSERT_NE(CDemoReplay::Current(), nullptr);
        uint64_t demo = g_pCurrentQuestion->GetSerial();
        int reached = 0;
        // Fed in steps that also run inside the nested loops the replay opens (popup menus).
        drv.batch([&] {
            for (int i = 0; i < 1200; ++i) {
                drv.advance(100);
                drv.then([&] {
                    if (g_pCurrentQuestion && g_pCurrentQuestion->GetSerial() == demo)
                        reached = std::max(reached, g_pCurrentQuestion->m_nCurFrame);
                });
            }
        });
        EXPECT_EQ(CDemoReplay::Current(), nullptr);
        EXPECT_EQ(reached, frames);
        ASSERT_NE(g_pCurrentQuestion, nullptr);
        EXPECT_NE(g_pCurrentQuestion->GetSerial(), demo);
        EXPECT_EQ(g_pCurrentQuestion->m_bDemo, 0);
        EXPECT_EQ(g_pCurrentQuestion->m_nCurFrame, 1);
        EXPECT_EQ(Record(numbers[k - 1])->m_nStatus, -1);
        EXPECT_EQ(Player().m_nCurIndex, int(k));
        EXPECT_TRUE(Boxes().empty());
    }
    EXPECT_EQ(Count("select count(*) from tb_op_tm_detail"), 0);
    EXPECT_EQ(Count("select count(*) from tb_op_tm where f_result > 0"), 0);
}

INSTANTIATE_TEST_SUITE_P(Scripted, ExerBankTest, ::testing::ValuesIn(qxvtest::scripted_question_groups()),
    [](const ::testing::TestParamInfo<int>& info) { return "Q" + std::to_string(info.param + 1) + "to" + std::to_string(info.param + 10); });

} // namespace exer_bank_test
