/*
 * Runs small catalogue texts through Globals::LoadKMFromXML or Globals::LoadKMFromText and checks
 * what arrives in g_subjectList, g_questionList and g_pCurrentSubject. A text holds one record per
 * line, its kind given by the type tag, and the expectations follow the pointers from subject to
 * chapter, knowledge point, question, video and paper. LoadCatalogue of the fixture turns the
 * UTF-8 text into a GBK file before loading. These lists are global and the fixture empties them
 * only around a whole test, so a test that loads several times calls Globals::FreeCatalogue in
 * between. The closing table checks CTM::CheckCondition on questions set up by hand, without a
 * catalogue.
 */
#include "core/CKM.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CTestTM.h"
#include "core/CVideo.h"
#include "core/CZSD.h"
#include "core/CZhangjie.h"
#include "core_fixture.h"

#include <climits>

namespace catalogue_test {

using CatalogueTest = CoreTest;

// Gives each loaded question as "id:number" in list order, so a single comparison covers which
// lines were kept, their order and their display numbers.
std::vector<std::string> Numbers()
{
    std::vector<std::string> out;
    for (CTM* tm : g_questionList)
        out.push_back(std::to_string(tm->m_nTmId) + ":" + tm->m_strNumber);
    return out;
}

// One subject, one chapter and one knowledge point, all numbered 1 and written parents first, so a
// question line appended with kmid, zjid and zsdid 1 finds all its links. The names carry outer
// blanks, which BuildsAndLinksTheRecords expects to be trimmed while the blank inside the chapter
// name stays.
const char* kHead = "<type:km><id:1><name:  图像处理 ><version: 3>\n"
                    "<type:zj><kmid:1><zjid:1><name: 第1章 基本操作 >\n"
                    "<type:zsd><kmid:1><zjid:1><id:1><require:1><desc: 打开与保存文件 >\n";

TEST_F(CatalogueTest, BuildsAndLinksTheRecords)
{
    // The head ends its lines with LF and the lines added here with CR LF, so both line ends have
    // to work within one file.
    LoadCatalogue(std::string(kHead)
        + "<type:tm><tmid:1001><kmid:1><zjid:1><zsdid:1><diff:1><disabled:1><jifen:1><zsddesc: 打开文件><tmdesc:打开图像文件<BR>并保存>\r\n"
          "<type:video><kmid:1><zjid:1><filename: 1-1.wmv><length:300><jifen:1><desc:第一讲>\r\n"
          "<type:test><kmid:1><testid:1><tmindex:1><tmid:1001>\r\n");
    ASSERT_EQ(g_subjectList.size(), 1u);
    CKM* km = g_subjectList[0];
    EXPECT_EQ(g_pCurrentSubject, km);
    EXPECT_EQ(km->m_nID, 1);
    EXPECT_EQ(km->m_strName, "图像处理");
    EXPECT_EQ(km->m_nVersion, 3);
    ASSERT_EQ(km->m_arrChapters.size(), 1u);
    CZhangjie* zj = km->m_arrChapters[0];
    EXPECT_EQ(zj->m_strName, "第1章 基本操作");
    EXPECT_EQ(zj->m_pKM, km);
    ASSERT_EQ(zj->m_arrZSD.size(), 1u);
    CZSD* zsd = zj->m_arrZSD[0];
    EXPECT_EQ(zsd->m_strDesc, "打开与保存文件");
    EXPECT_EQ(zsd->m_pZhangjie, zj);
    ASSERT_EQ(g_questionList.size(), 1u);
    CTM* tm = g_questionList[0];
    // The link runs both ways: the question points to its knowledge point, and the knowledge point
    // lists the question.
    EXPECT_EQ(tm->m_pZSD, zsd);
    EXPECT_EQ(tm->m_pKM, km);
    EXPECT_EQ(zsd->m_arrTM, std::vector<CTM*> { tm });
    EXPECT_EQ(tm->m_strZsdDesc, " 打开文件"); // question texts are not trimmed
    EXPECT_EQ(tm->m_strTmDesc, "打开图像文件<BR>并保存");
    // The display number is not in the file. It is the chapter's zjid, a dash and a running count,
    // here the first question of chapter 1.
    EXPECT_EQ(tm->m_strNumber, "1-1");
    ASSERT_EQ(km->m_arrVideos.size(), 1u);
    EXPECT_EQ(km->m_arrVideos[0]->m_strFileName, " 1-1.wmv"); // nor are video texts
    EXPECT_EQ(km->m_arrVideos[0]->m_nLength, 300);
    EXPECT_EQ(km->m_arrVideos[0]->m_strDesc, "第一讲");
    ASSERT_EQ(km->m_arrTests.size(), 1u);
    CTest* test = km->m_arrTests[0];
    // The paper line carries none of the next three values; they are what a freshly loaded paper
    // starts with. A score of -1 cannot be mistaken for a real 0.
    EXPECT_EQ(test->m_nType, 0);
    EXPECT_EQ(test->m_nLastScore, -1);
    EXPECT_EQ(test->m_nTimeUsed, -1);
    ASSERT_EQ(test->m_arrEntries.size(), 1u);
    EXPECT_EQ(test->m_arrEntries[0]->m_pTM, tm);
    // No tag gives the points either. At 2.5 each, a full paper of 40 entries comes to 100.
    EXPECT_EQ(test->m_arrEntries[0]->m_dPoints, 2.5);
}

TEST_F(CatalogueTest, LineRulesTable)
{
    // The expected counts include the subject of kHead: 1 subject means the row's line made none,
    // 2 means it did. kHead has no question, so 1 question means the line was kept.
    struct Case {
        const char* what;
        const char* line;
        int subjects, questions;
    } cases[] = {
        { "upper-case type value", "<type:KM><id:2>", 2, 0 },
        { "upper-case tag name", "<TYPE:km><id:2>", 1, 0 },
        { "blank before the type value", "<type: km><id:2>", 1, 0 },
        { "unknown type", "<type:kmx><id:2>", 1, 0 },
        { "no type", "<id:2><name:x>", 1, 0 },
        { "disabled 0 drops", "<type:tm><tmid:1002><kmid:1><zjid:1><zsdid:1><diff:0><disabled:0><jifen:1><zsddesc:a><tmdesc:b>", 1, 0 },
        { "disabled -1 keeps", "<type:tm><tmid:1002><kmid:1><zjid:1><zsdid:1><diff:0><disabled:-1><jifen:1><zsddesc:a><tmdesc:b>", 1, 1 },
        { "missing jifen drops", "<type:tm><tmid:1002><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><zsddesc:a><tmdesc:b>", 1, 0 },
        { "unclosed tag is empty but present", "<type:tm><tmid:1002><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:a><tmdesc:", 1, 1 },
    };
    for (const auto& c : cases) {
        LoadCatalogue(std::string(kHead) + c.line + "\n");
        EXPECT_EQ(int(g_subjectList.size()), c.subjects) << c.what;
        EXPECT_EQ(int(g_questionList.size()), c.questions) << c.what;
        // Frees this row's records so that the next row counts only its own.
        Globals::FreeCatalogue();
    }
}

TEST_F(CatalogueTest, ValuesAndNumbers)
{
    LoadCatalogue("<id:7><type:km><name:a>\n" // id before the type tag is not seen
                  "<type:km><id: 8 ><name:b>\n"
                  "<type:zj><kmid:8><zjid:3><name:c>\n"
                  "<type:zsd><kmid:8><zjid:3><id:1><require:0><desc:d>\n"
                  "<type:tm><tmid:99999999999><kmid:8><zjid:3><zsdid:1><diff:x><disabled:1><jifen:-99999999999><zsddesc:z><tmdesc:a>b<c>d>\n"
                  "<type:tm><tmid: +1003x><kmid:8><zjid:3><zsdid:9><diff:1><disabled:1><jifen:1><zsddesc:z><tmdesc:t>\n");
    ASSERT_EQ(g_subjectList.size(), 2u);
    // The line still makes a subject; a number whose tag is not found reads as 0.
    EXPECT_EQ(g_subjectList[0]->m_nID, 0);
    EXPECT_EQ(g_subjectList[1]->m_nID, 8);
    ASSERT_EQ(g_questionList.size(), 2u);
    CTM* big = g_questionList[0];
    EXPECT_EQ(big->m_nTmId, INT_MAX); // saturates like the Windows runtime, never undefined
    EXPECT_EQ(big->m_nJifen, INT_MIN);
    // A value without digits reads as 0 and does not drop the question.
    EXPECT_EQ(big->m_nDiff, 0);
    EXPECT_EQ(big->m_strTmDesc, "a>b<c>d"); // runs to the last '>' of the line
    CTM* unlinked = g_questionList[1];
    // Reading skips the blank, accepts the plus sign and stops at the x.
    EXPECT_EQ(unlinked->m_nTmId, 1003);
    EXPECT_EQ(unlinked->m_pZSD, nullptr); // no knowledge point 9
    // The subject is linked through kmid on its own, so a question without a knowledge point is
    // still kept and still belongs to its subject.
    EXPECT_EQ(unlinked->m_pKM, g_subjectList[1]);
    EXPECT_EQ(unlinked->m_nSeq, 2);
}

TEST_F(CatalogueTest, DisplayNumbersRestartWithEachRunOfAChapter)
{
    std::string text = "<type:km><id:1>\n";
    for (int zj : { 3, 4 })
        text += "<type:zj><kmid:1><zjid:" + std::to_string(zj) + ">\n";
    int id = 1001;
    // Takes the next id on each call, also for a disabled line, so a dropped question leaves a gap
    // in the expected ids.
    auto tm = [&](int zj, int disabled = 1) {
        return "<type:tm><tmid:" + std::to_string(id++) + "><kmid:1><zjid:" + std::to_string(zj)
            + "><zsdid:1><diff:0><disabled:" + std::to_string(disabled) + "><jifen:1><zsddesc:><tmdesc:>\n";
    };
    for (auto [zj, disabled] : std::vector<std::pair<int, int>> { { 3, 1 }, { 3, 1 }, { 4, 1 }, { 4, 0 }, { 3, 1 }, { 1, 1 }, { 1, 1 } })
        text += tm(zj, disabled);
    LoadCatalogue(text);
    EXPECT_EQ(Numbers(), (std::vector<std::string> { "1001:3-1", "1002:3-2", "1003:4-1", "1005:3-1", "1006:1-1", "1007:1-2" }));
    EXPECT_EQ(g_questionList.back()->m_nSeq, 7); // the dropped line counted
}

TEST_F(CatalogueTest, LinksNeedTheirParentsFirst)
{
    // Each record looks for its parent among the lines already read, and a later parent does not
    // bring a dropped child back. The first chapter and the video precede the subject, the
    // knowledge point precedes the chapter that is kept, and kmid 5 matches no subject.
    LoadCatalogue("<type:zj><kmid:1><zjid:1><name:early>\n"
                  "<type:video><kmid:1><filename:early.wmv>\n"
                  "<type:km><id:1>\n"
                  "<type:zsd><kmid:1><zjid:1><id:1><require:0>\n" // its chapter was dropped
                  "<type:zj><kmid:1><zjid:1><name:late>\n"
                  "<type:zj><kmid:5><zjid:2><name:no subject>\n");
    ASSERT_EQ(g_subjectList.size(), 1u);
    ASSERT_EQ(g_pCurrentSubject->m_arrChapters.size(), 1u);
    EXPECT_EQ(g_pCurrentSubject->m_arrChapters[0]->m_strName, "late");
    EXPECT_TRUE(g_pCurrentSubject->m_arrChapters[0]->m_arrZSD.empty());
    EXPECT_TRUE(g_pCurrentSubject->m_arrVideos.empty()); // the early video had nowhere to go
    // The dropped video leaves a message in the log, the file named ".txt" in the page folder.
    EXPECT_NE(PageFile(".txt").find("video line before the first subject"), std::string::npos);
}

TEST_F(CatalogueTest, VideosStopAtTheFirstMissingTagAndGoToTheFirstSubject)
{
    LoadCatalogue("<type:km><id:1>\n<type:km><id:2>\n"
                  "<type:video><kmid:2><zjid:1><filename:a.wmv><length:10><jifen:1>\n"
                  "<type:video><kmid:2><zjid:1><filename:b.wmv><jifen:5><desc:never read>\n");
    // Both lines say kmid 2, yet the first subject receives the videos: kmid does not choose the
    // owner.
    auto& videos = g_subjectList[0]->m_arrVideos;
    ASSERT_EQ(videos.size(), 2u);
    EXPECT_TRUE(g_subjectList[1]->m_arrVideos.empty());
    EXPECT_EQ(videos[0]->m_strDesc, "");
    EXPECT_EQ(videos[0]->m_nLength, 10);
    EXPECT_EQ(videos[1]->m_strFileName, "b.wmv");
    // The second line has no length tag, so reading ends there. The jifen of 5 that follows is not
    // taken and the field stays 0.
    EXPECT_EQ(videos[1]->m_nJifen, 0);
    EXPECT_EQ(videos[1]->m_strDesc, "");
}

TEST_F(CatalogueTest, PapersFollowFileOrderLinkTheLaterDuplicateAndHoldAtMost40)
{
    std::string text = "<type:km><id:1>\n<type:zj><kmid:1><zjid:1>\n<type:zsd><kmid:1><zjid:1><id:1><require:0>\n";
    auto tm = [](int id) {
        return "<type:tm><tmid:" + std::to_string(id)
            + "><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n";
    };
    // Number 1001 stands at list positions 0 and 2, both kept, so the paper lines below have two
    // candidates for it.
    text += tm(1001) + tm(1002) + tm(1001);
    text += "<type:test><kmid:1><testid:2><tmindex:5><tmid:1001>\n";
    text += "<type:test><kmid:1><testid:1><tmindex:1><tmid:1002>\n";
    text += "<type:test><kmid:1><testid:2><tmindex:1><tmid:1399>\n";
    text += "<type:test><kmid:9><testid:2><tmindex:1><tmid:1002>\n"; // no such subject
    text += "<type:test><kmid:1><testid:3><tmid:1002><tmindex\n";     // tag at the end of the line
    for (int i = 1; i <= 41; ++i)
        text += "<type:test><kmid:1><testid:4><tmindex:" + std::to_string(i) + "><tmid:1002>\n";
    LoadCatalogue(text);
    auto& tests = g_pCurrentSubject->m_arrTests;
    // Papers 2, 1, 3 and 4, in order of first appearance. The two lines of paper 2 join one paper
    // although another line stands between them, and the line with kmid 9 makes none.
    ASSERT_EQ(tests.size(), 4u);
    EXPECT_EQ(tests[0]->m_nTestId, 2);
    EXPECT_EQ(tests[1]->m_nTestId, 1);
    ASSERT_EQ(tests[0]->m_arrEntries.size(), 2u);
    // Entries keep file order too: index 5 stands before index 1, with no sorting by tmindex.
    EXPECT_EQ(tests[0]->m_arrEntries[0]->m_nIndex, 5);
    EXPECT_EQ(tests[0]->m_arrEntries[0]->m_pTM, g_questionList[2]);
    // No question has the number 1399. The entry stays in the paper with a null link, so code
    // walking m_arrEntries must allow for a null m_pTM.
    EXPECT_EQ(tests[0]->m_arrEntries[1]->m_pTM, nullptr);
    // A tmindex tag cut off by the end of the line reads as 0, and the entry is kept.
    EXPECT_EQ(tests[2]->m_arrEntries[0]->m_nIndex, 0);
    // Of the 41 lines for paper 4 the last is dropped, so the highest index left is 40.
    EXPECT_EQ(tests[3]->m_arrEntries.size(), 40u);
    EXPECT_EQ(tests[3]->m_arrEntries.back()->m_nIndex, 40);
    EXPECT_NE(PageFile(".txt").find("paper 4"), std::string::npos);
}

// A damaged catalogue of countless questions and paper lines: each paper line links the latest
// question of its number read before it, found at once however many there are; the lines a full
// paper drops are logged 50 at most and then counted in one line.
TEST_F(CatalogueTest, ManyPaperLinesLinkTheLatestQuestionAndLogAtMost50Drops)
{
    std::string text = "<type:km><id:1>\n<type:zj><kmid:1><zjid:1>\n<type:zsd><kmid:1><zjid:1><id:1><require:0>\n";
    auto tm = [](int id) {
        return "<type:tm><tmid:" + std::to_string(id)
            + "><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n";
    };
    const int kQuestions = 20000, kPapers = 400, kLines = 20000; // 50 lines a paper: 10 dropped from each
    for (int i = 1; i <= kQuestions; ++i)
        text += tm(i);
    text += tm(7); // a later question of an earlier number
    // Consecutive lines go to different papers, so each paper fills up in steps of 400 lines. Even
    // j asks for question 7, odd j for 20000 - j, which runs from 19999 down to 1.
    for (int j = 0; j < kLines; ++j)
        text += "<type:test><kmid:1><testid:" + std::to_string(j % kPapers + 1) + "><tmindex:" + std::to_string(j / kPapers + 1)
            + "><tmid:" + std::to_string(j % 2 ? kQuestions - j : 7) + ">\n";
    Globals::LoadKMFromText(plat::utf8_to_gbk(text));
    ASSERT_EQ(g_questionList.size(), size_t(kQuestions + 1));
    auto& tests = g_pCurrentSubject->m_arrTests;
    ASSERT_EQ(tests.size(), size_t(kPapers));
    for (CTest* test : tests) {
        ASSERT_EQ(test->m_arrEntries.size(), size_t(CTest::kMaxEntries));
        for (CTestTM* entry : test->m_arrEntries) {
            // The assertion leaves the test on a null link, before the next line reads through it.
            ASSERT_TRUE(entry->m_pTM);
            ASSERT_EQ(entry->m_pTM->m_nTmId, entry->m_nTmId);
        }
    }
    // The very first paper line asks for number 7, which exists at position 6 and again at the
    // end; the later one must win.
    EXPECT_EQ(tests[0]->m_arrEntries[0]->m_pTM, g_questionList.back());
    std::string log = plat::gbk_to_utf8(PageFile(".txt"));
    size_t drops = 0;
    for (size_t at = log.find("entries; entry"); at != std::string::npos; at = log.find("entries; entry", at + 1))
        ++drops;
    EXPECT_EQ(drops, 50u);
    // 400 papers with 10 dropped lines each make 4000, of which only 50 have a message of their
    // own.
    EXPECT_NE(log.find("0000.dat: 4000 paper lines in all dropped from full papers"), std::string::npos);
}

TEST_F(CatalogueTest, LongLinesAreCutAt1022BytesWithoutBreakingText)
{
    // A 1022-byte cut through a double-byte character leaves half of it on each side.
    std::string name(1000, 'a');
    // The tags before the name take 21 bytes and the name 1000. The two-byte character that
    // follows therefore has its first byte as byte 1022 and its second at the start of the next
    // piece.
    std::string line1 = "<type:km><id:1><name:" + name; // 1021 bytes so far
    std::string gbk = plat::utf8_to_gbk(line1) + plat::utf8_to_gbk("中") + ">\r\n"
        + "<type:km><id:2><name:" + plat::utf8_to_gbk("二") + ">\n";
    // Written directly because the text is already GBK; LoadCatalogue would convert it again.
    qxvtest::write_bytes(dir / "dat/tmdb/0000.dat", gbk);
    Globals::LoadKMFromXML();
    // The leftover piece, half a character and a '>', has no type tag and makes no record. The
    // line after it is read whole.
    ASSERT_EQ(g_subjectList.size(), 2u);
    EXPECT_EQ(g_subjectList[0]->m_strName, ""); // the '>' went to the next line
    EXPECT_EQ(g_subjectList[1]->m_strName, "二");
    // The crlf counts as one byte: a line of exactly 1021 bytes plus CR LF is not cut.
    Globals::FreeCatalogue();
    // 22 is the 21 bytes of tags before the name plus the closing '>', which leaves 999 bytes for
    // the name.
    std::string exact = "<type:km><id:3><name:" + std::string(1021 - 22, 'b') + ">";
    ASSERT_EQ(exact.size(), 1021u);
    // The second line ends in CR CR LF: the extra CR must not spoil the record.
    qxvtest::write_bytes(dir / "dat/tmdb/0000.dat", exact + "\r\n<type:km><id:4>\r\r\n");
    Globals::LoadKMFromXML();
    ASSERT_EQ(g_subjectList.size(), 2u);
    EXPECT_EQ(g_subjectList[0]->m_strName.size(), 999u);
    EXPECT_EQ(g_subjectList[1]->m_nID, 4);
}

TEST_F(CatalogueTest, MissingFileLeavesTheCatalogueEmpty)
{
    // No catalogue was written, and the fixture creates only the page folder, so there is no file
    // to open.
    Globals::LoadKMFromXML();
    EXPECT_TRUE(g_subjectList.empty());
    EXPECT_EQ(g_pCurrentSubject, nullptr);
    // Compares the whole log, so this one GBK line ending in CR LF must be the only message.
    EXPECT_EQ(PageFile(".txt"), plat::utf8_to_gbk("0000.dat 无法打开") + "\r\n");
}

TEST(CheckCondition, Table)
{
    // Three filters are combined: mode looks at diff, need at the practice count and unusedTime,
    // and text at the description. Mode 0, need 0 and an empty text let the first row pass, so
    // each later row varies one filter. Modes 6 and -1 match nothing. Need 1 accepts 2 practices
    // but refuses 3, and 0x1'0000'0000 passes because its low 32 bits are 0.
    struct Case {
        int diff, practice;
        int64_t unusedTime;
        int mode, need;
        const char* text;
        bool expected;
    } cases[] = {
        { 0, 0, 0, 0, 0, "", true },
        { 2, 0, 0, 1, 0, "", true },
        { 1, 0, 0, 1, 0, "", false },
        { 1, 0, 0, 2, 0, "", true },
        { 0, 0, 0, 3, 0, "", true },
        { 5, 0, 0, 3, 0, "", false },
        { 5, 0, 0, 4, 0, "", true },
        { 0, 0, 0, 4, 0, "", false },
        { 1, 0, 0, 5, 0, "", true },
        { 2, 0, 0, 5, 0, "", false },
        { 0, 0, 0, 6, 0, "", false },
        { 0, 0, 0, -1, 0, "", false },
        { 0, 2, 0, 0, 1, "", true },
        { 0, 3, 0, 0, 1, "", false },
        { 0, 0, 0x1'0000'0000, 0, 1, "", true }, // only the low 32 bits count
        { 0, 0, 5, 0, 1, "", false },
        { 0, 0, 0, 0, 2, "", false },
        { 0, 0, 0, 0, 0, "图像", true },
        { 0, 0, 0, 0, 0, "选区", false },
    };
    for (const auto& c : cases) {
        // A new question per row, so no field set for one row reaches the next.
        CTM tm;
        tm.m_nDiff = c.diff;
        tm.m_nPracticeCount = c.practice;
        tm.m_tUnused = c.unusedTime;
        tm.m_strTmDesc = "打开图像文件";
        EXPECT_EQ(bool(tm.CheckCondition(c.mode, c.need, c.text)), c.expected)
            << "diff " << c.diff << " mode " << c.mode << " need " << c.need << " text " << c.text;
    }
}

} // namespace catalogue_test
