// Method recording and the hint page.
#include "engine/CHelpDlg.h"
#include "engine/CHelpLine.h"
#include "engine_fixture.h"
#include "platform/base/clock.h"

namespace methods_test {

using namespace enginetest;

TEST_F(EngineTest, SaveMethodRecordsDetailAlwaysAndStateOnce)
{
    OpenDatabase();
    WriteFrames(2, { 2, 0 });
    AddRecord(kQuestion, 7);
    ASSERT_TRUE(OpenQuestion());
    q->m_tStart = 1767225600; // 2026-01-01 00:00:00 UTC
    q->StartQuestion();
    EXPECT_EQ(q->SaveMethod(1, 2), 1);
    EXPECT_EQ(q->SaveMethod(1, 2), 1);
    EXPECT_EQ(q->SaveMethod(1, 1), 1);
    EXPECT_EQ(Count("select count(*) from tb_op_tm_detail"), 3);
    EXPECT_EQ(Count("select count(*) from tb_op_tm_detail where f_id=1001 and f_fmindex=1 and f_method=2"), 2);
    EXPECT_EQ(Count("select count(*) from tb_st_tmmethod"), 2);
    EXPECT_EQ(Count("select count(*) from tb_st_tmmethod where f_kmid=7 and f_method=1"), 1);
    std::tm t = plat::local_time(q->m_tStart);
    char opid[64];
    std::snprintf(opid, sizeof opid, "op%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
        t.tm_hour, t.tm_min, t.tm_sec);
    EXPECT_EQ(Count(std::string("select count(*) from tb_op_tm_detail where f_opid='") + opid + "'"), 3);
    // One log line per method recorded for the first time, in the order of use, CR LF each.
    EXPECT_EQ(PageFile("tm1001method.dat"),
        "<kmid:7><tmid:1001><fmindex:1><method:2>\r\n<kmid:7><tmid:1001><fmindex:1><method:1>\r\n");
    EXPECT_TRUE(q->IsMethodUsed(1, 1) && q->IsMethodUsed(1, 2));
    EXPECT_TRUE(Boxes().empty());

    // Out of range: the detail row, the box, nothing marked.
    const std::pair<int, int> outside[] = { { 1, 3 }, { 2, 1 }, { 1, 0 }, { 0, 1 }, { 5, 1 }, { -1, -1 } };
    for (auto [frame, method] : outside)
        EXPECT_EQ(q->SaveMethod(frame, method), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>(6, "SaveMethod 方法越界"));
    EXPECT_EQ(Count("select count(*) from tb_op_tm_detail"), 9);
    EXPECT_EQ(Count("select count(*) from tb_st_tmmethod"), 2);

    // The marks stored in the table come back when the question is built again: a method
    // recorded before writes only its detail row.
    ASSERT_TRUE(OpenQuestion());
    EXPECT_TRUE(q->IsMethodUsed(1, 2) && q->IsMethodSaved(1, 2));
    q->SaveMethod(1, 2);
    EXPECT_EQ(Count("select count(*) from tb_st_tmmethod"), 2);
}

TEST_F(EngineTest, DemonstrationsRecordNothingAndQuestionsWithoutRecordsKeepTheirLog)
{
    OpenDatabase();
    WriteFrames(2, { 1, 0 });
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    q->m_bDemo = 1;
    EXPECT_EQ(q->SaveMethod(1, 1), 0);
    EXPECT_EQ(q->SaveMethod(1, 9), 0);
    EXPECT_FALSE(q->IsMethodUsed(1, 1));
    EXPECT_EQ(Count("select count(*) from tb_op_tm_detail"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "pf_blue/tm1001method.dat"));
    EXPECT_TRUE(Boxes().empty());
    // No catalogue record: the subject that handed out the pictures gives the id; no state row.
    q->m_bDemo = 0;
    subject.m_nID = 3;
    EXPECT_EQ(q->SaveMethod(1, 1), 1);
    EXPECT_EQ(Count("select count(*) from tb_op_tm_detail"), 1);
    EXPECT_EQ(Count("select count(*) from tb_st_tmmethod"), 0);
    EXPECT_EQ(PageFile("tm1001method.dat"), "<kmid:3><tmid:1001><fmindex:1><method:1>\r\n");
}

TEST_F(EngineTest, WithoutADatabaseTheMarksAndTheLogStillWork)
{
    WriteFrames(2, { 1, 0 });
    AddRecord();
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    q->SaveMethod(1, 1);
    q->NextFrame();
    EXPECT_EQ(q->m_pTM->m_nStatus, 2);
    EXPECT_EQ(PageFile("tm1001method.dat"), "<kmid:1><tmid:1001><fmindex:1><method:1>\r\n");
}

TEST_F(EngineTest, HintPageIsWrittenOnceInGbkWithTicksAndSizesItsWindow)
{
    WriteFrames(3, { 3, 1, 0 }, "TISHI_2=40,50,300,120\r\n");
    ASSERT_TRUE(OpenQuestion());
    q->SetMethodUsed(1, 2, true);
    q->m_bAutoHelp = 1;
    q->StartQuestion();
    std::string page = PageFile(".help1.htm");
    EXPECT_NE(page.find(plat::utf8_to_gbk("\">方法1<BR>方法2(<img height = 16px src=\"img/img_r.png\">)<BR>方法3<BR></body>")),
        std::string::npos);
    EXPECT_TRUE(page.starts_with("<html xmlns=\"http://www.w3.org/1999/xhtml\"><head></head><style>"));
    EXPECT_TRUE(page.ends_with("</body></html>"));
    EXPECT_NE(page.find(plat::utf8_to_gbk("font-family:楷体")), std::string::npos);
    EXPECT_EQ(page.find("charset"), std::string::npos);
    EXPECT_EQ(page.find('\n'), std::string::npos);

    // No size in the script: 17 px a line plus 25, and as wide as the widest line plus 30.
    CHelpDlg* help = Frame(1)->m_pHelpDlg;
    ASSERT_NE(help, nullptr);
    plat::Rect r = plat::get_window_rect(help->hwnd());
    EXPECT_EQ(r.height(), 17 * 3 + 25);
    EXPECT_EQ(r.width(), CHelpDlg::MeasureHintWidth(*q->m_arrFrames[0]));
    EXPECT_GT(r.width(), 30 + 16);
    // Placed at the frame's screen top-left + (20, 30).
    EXPECT_EQ(r.top_left(), (plat::Point { 20, 32 }));

    // Frame 2 gives its hint box: 300 x 120 at (40, 50); moving the frame moves the hint.
    q->NextFrame();
    CHelpDlg* help2 = Frame(2)->m_pHelpDlg;
    ASSERT_NE(help2, nullptr);
    EXPECT_EQ(plat::get_window_rect(help2->hwnd()), (plat::Rect { 40, 52, 340, 172 }));
    plat::set_window_pos(Frame(2)->hwnd(), plat::HWND_TOP, 10, 12, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOZORDER);
    Frame(2)->RepositionChildren();
    EXPECT_EQ(plat::get_window_rect(help2->hwnd()).top_left(), (plat::Point { 50, 62 }));

    // A method used now gets its tick only when the question is built again.
    q->SetMethodUsed(2, 1, true);
    q->GoToFrame(1);
    q->GoToFrame(2);
    EXPECT_EQ(PageFile(".help2.htm").find("img_r.png"), std::string::npos);
}

TEST_F(EngineTest, HintPageLongLinesStayWholeAndUnwritablePagesAreReported)
{
    std::string longText(3000, 'x');
    WriteFrames(3, { 1, 1, 0 }, "TISHI_1_LINE_1=(0,0,0)," + longText + "\r\n");
    ASSERT_TRUE(OpenQuestion());
    // The value was cut to what the profile buffer holds, and the page keeps all of it.
    std::string line = q->m_arrFrames[0]->m_helpInfo.m_arrLines[0]->m_strText;
    EXPECT_EQ(line.size(), 1022u - 8u);
    q->m_bAutoHelp = 1;
    q->StartQuestion();
    EXPECT_NE(PageFile(".help1.htm").find(line + "<BR>"), std::string::npos);

    // The page folder cannot be written: the box, and a window that keeps its template size.
    CloseQuestion();
    ASSERT_TRUE(OpenQuestion());
    std::filesystem::remove_all(dir / "pf_blue");
    plat::write_file(dir / "pf_blue", "a file where the folder was");
    plat::clear_message_box_log();
    q->m_bAutoHelp = 1;
    q->StartQuestion();
    const std::vector<std::string> said { "文件创建失败!\n“" + (dir / "pf_blue/.help1.htm") + "”（文件夹不存在）" };
    EXPECT_EQ(Boxes(), said);
    CHelpDlg* help = Frame(1)->m_pHelpDlg;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(plat::get_window_rect(help->hwnd()).size(), (plat::Size { 374, 192 }));
    EXPECT_TRUE(Frame(1)->m_arrPopupsRel.empty());
    // The next frame's hint page fails the same way: it was said once.
    q->NextFrame();
    ASSERT_NE(Frame(2)->m_pHelpDlg, nullptr);
    EXPECT_EQ(Boxes(), said);
}

} // namespace methods_test
