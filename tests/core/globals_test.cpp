#include "core/CStudioApp.h"
#include "core_fixture.h"

namespace globals_test {

using GlobalsTest = CoreTest;

TEST_F(GlobalsTest, SessionLogLinesAreGbkWithCrLfAndAnyLength)
{
    Globals::CreateLog("第一行");
    Globals::WriteLog(nullptr);
    std::string longText(5000, 'x');
    Globals::WriteLog(longText);
    Globals::WriteLog("");
    EXPECT_EQ(PageFile(".txt"), plat::utf8_to_gbk("第一行") + "\r\n" + longText + "\r\n\r\n");
    Globals::CreateLog("anew");
    EXPECT_EQ(PageFile(".txt"), "anew\r\n");
    // Without a page folder the lines are dropped quietly.
    std::filesystem::remove_all(dir / "pf_blue");
    Globals::WriteLog("lost");
    EXPECT_FALSE(qxvtest::exists(dir / "pf_blue"));
}

TEST_F(GlobalsTest, LinesBeforeTheProgramFolderIsKnownWaitInMemory)
{
    g_strAppDir.clear();
    Globals::CreateLog("one");
    Globals::WriteLog("two");
    g_strAppDir = dir.path();
    Globals::FlushEarlyLog();
    Globals::WriteLog("three");
    EXPECT_EQ(PageFile(".txt"), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(GlobalsTest, ModuleNamesAreConstant)
{
    const char* id = Globals::GetModuleId();
    EXPECT_STREQ(id, "Draventis6");
    EXPECT_STREQ(Globals::GetModuleTitle(), "Draventis6");
    g_nModuleCode = 99;
    EXPECT_STREQ(Globals::GetModuleId(), "");
    g_nModuleCode = 14;
    EXPECT_STREQ(id, "Draventis6"); // an earlier answer is never overwritten
}

TEST_F(GlobalsTest, OpeningTheLearnersDatabase)
{
    // Template missing: nothing is created and the log says so.
    Globals::OpenConnection();
    EXPECT_EQ(g_pConnection, nullptr);
    EXPECT_FALSE(qxvtest::exists(dir / "oprecord.mdb"));
    EXPECT_EQ(PageFile(".txt").rfind(plat::utf8_to_gbk("打开题库oprecord.mdb失败") + "\r\n", 0), 0u);
    Globals::ExecuteSQL("delete from tb_st_tm"); // nothing to run it on

    // First run: the template is copied into place.
    OpenDatabase();
    Globals::ExecuteSQL("insert into tb_st_tm(f_id) values(?)", { 1001 });
    Globals::ExecuteSQL("insert into tb_nothing values(1)"); // swallowed, and logged
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_tm"), 1);
    std::string log = PageFile(".txt");
    EXPECT_NE(log.find("SQL failed: insert into tb_nothing values(1) ("), std::string::npos) << log;
    EXPECT_NE(log.find("tb_nothing", log.find("(")), std::string::npos) << log; // the reason names the table
    Globals::CloseConnection();
    Globals::ExecuteSQL("insert into tb_st_tm(f_id) values(1)"); // closed: swallowed
    EXPECT_NE(g_pConnection, nullptr);

    // An existing database is never replaced by the template.
    Globals::OpenConnection();
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_tm"), 1);
    Globals::ExecuteSQL("drop index ix_op_tm_session");
    Globals::CloseConnection();

    // A read-only one (a later write version, read-only even to root) still opens and reads; the
    // index it cannot take is only logged.
    std::string bytes = qxvtest::read_bytes(dir / "oprecord.mdb");
    bytes[18] = 3;
    qxvtest::write_bytes(dir / "oprecord.mdb", bytes);
    plat::clear_message_box_log();
    Globals::OpenConnection();
    ASSERT_NE(g_pConnection, nullptr);
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_tm"), 1);
    EXPECT_TRUE(plat::message_box_log().empty());
    EXPECT_NE(PageFile(".txt").find("query indexes not made: ix_op_tm_session"), std::string::npos);
    Globals::CloseConnection();

    // A damaged one with no template to make a new one from fails to open, and is left as it is.
    qxvtest::write_bytes(dir / "oprecord.mdb", std::string(4096, 'j'));
    std::filesystem::remove(dir / "dat/tmdb/0001.dat");
    Globals::OpenConnection();
    EXPECT_EQ(g_pConnection, nullptr);
    EXPECT_EQ(qxvtest::read_bytes(dir / "oprecord.mdb"), std::string(4096, 'j'));
}

TEST_F(GlobalsTest, TimerAndFrameHooks)
{
    std::vector<std::string> calls;
    EXPECT_EQ(Globals::StartMainTimer(), 0);
    Globals::m_pfnSetMainTimer = [&](unsigned id, unsigned ms) { calls.push_back("set " + std::to_string(id) + " " + std::to_string(ms)); };
    Globals::m_pfnKillMainTimer = [&](unsigned id) { calls.push_back("kill " + std::to_string(id)); };
    Globals::m_pfnNextQuestionFrame = [&] { calls.push_back("next"); };
    EXPECT_EQ(Globals::StartMainTimer(), 0);
    EXPECT_EQ(Globals::StopMainTimer(), 0);
    EXPECT_EQ(Globals::NextQuestionFrame(), 0);
    EXPECT_EQ(calls, (std::vector<std::string> { "set 1001 1000", "kill 1001", "next" }));
    Globals::m_pfnSetMainTimer = nullptr;
    Globals::m_pfnKillMainTimer = nullptr;
    Globals::m_pfnNextQuestionFrame = nullptr;
}

} // namespace globals_test
