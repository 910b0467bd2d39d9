/*
 * Checks that the states of questions, videos, test papers and hint methods survive a save and a
 * later load. With OpenDatabase called they go through tables, otherwise the first three go
 * through text files in pf_blue. The loaders only fill in records that the catalogue has already
 * created, so a catalogue comes first and the stored states second. A round trip changes the
 * records in memory, saves them, rebuilds the catalogue from the same text and compares what the
 * loaders put back.
 */
#include "core/CMethodMarks.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CVideo.h"
#include "core_fixture.h"

#include <map>

namespace states_test {

// Number 1002 is listed twice, which gives three question records for two numbers. The second
// video name holds a quote and an SQL statement, so a save that pasted names into its SQL would
// break or empty tb_st_tm.
const char* kCatalogue = "<type:km><id:1><name:km>\n"
                         "<type:zj><kmid:1><zjid:1>\n<type:zsd><kmid:1><zjid:1><id:1><require:0>\n"
                         "<type:tm><tmid:1001><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n"
                         "<type:tm><tmid:1002><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n"
                         "<type:tm><tmid:1002><kmid:1><zjid:1><zsdid:1><diff:0><disabled:1><jifen:1><zsddesc:><tmdesc:>\n"
                         "<type:video><kmid:1><zjid:1><filename:1-1.wmv><length:300><jifen:1><desc:一>\n"
                         "<type:video><kmid:1><zjid:1><filename:it's'); delete from tb_st_tm; --><length:9><jifen:1><desc:'引号'>\n"
                         "<type:test><kmid:1><testid:1><tmindex:1><tmid:1001>\n"
                         "<type:test><kmid:1><testid:2><tmindex:1><tmid:1002>\n";

// Looks up the current subject on each call, because Reload replaces the subject and its records;
// a catalogue must be loaded first.
std::vector<CVideo*>& Videos() { return g_pCurrentSubject->m_arrVideos; }
std::vector<CTest*>& Tests() { return g_pCurrentSubject->m_arrTests; }

// Keeps the marks of one question in memory, so that loading and saving of method states can be
// tested without a question window.
class FakeQuestion : public CMethodMarks {
public:
    std::vector<int> lines { 2, 1, 3 }; // hint lines of frames 1..3
    // The key is (frame, method); the value is (used, saved). Setting one flag of a new key leaves
    // the other false.
    std::map<std::pair<int, int>, std::pair<bool, bool>> marks;
    int GetFrameCount() const override { return int(lines.size()); }
    // Frames count from 1. Frame 0 or one past the last makes at() throw, so a caller must check
    // the frame before asking for its lines.
    int GetHintLineCount(int f) const override { return lines.at(size_t(f - 1)); }
    bool IsMethodUsed(int f, int m) const override { return Get(f, m).first; }
    bool IsMethodSaved(int f, int m) const override { return Get(f, m).second; }
    void SetMethodUsed(int f, int m, bool b) override { marks[{ f, m }].first = b; }
    void SetMethodSaved(int f, int m, bool b) override { marks[{ f, m }].second = b; }

private:
    // Uses find, not operator[], so that a mere query adds no entry: MethodStates compares the
    // whole map.
    std::pair<bool, bool> Get(int f, int m) const
    {
        auto it = marks.find({ f, m });
        return it == marks.end() ? std::pair<bool, bool> {} : it->second;
    }
};

class StatesTest : public CoreTest {
protected:
    // Stands for a restart: whatever was not saved is lost, and the loaders run last because they
    // need the new records.
    void Reload()
    {
        Globals::FreeCatalogue();
        LoadCatalogue(kCatalogue);
        Globals::loadVideoStatus();
        Globals::loadTMStatus();
        Globals::loadTestStatus();
    }
    // Records 1 and 2 share number 1002 but get -1 and 1 on purpose, to see how a save copes with
    // two states for one number.
    void ChangeEverything()
    {
        g_questionList[0]->m_nStatus = 2;
        g_questionList[1]->m_nStatus = -1;
        g_questionList[2]->m_nStatus = 1;
        for (CTM* tm : g_questionList)
            tm->m_bChanged = 1;
        Videos()[0]->m_nStartPos = 10;
        Videos()[0]->m_nEndPos = 298;
        Videos()[0]->m_nStatus = 1;
        Videos()[0]->m_nTimeUsed = 77;
        Videos()[0]->m_tLastChange = 1367806272;
        Videos()[1]->m_nEndPos = 5;
        Videos()[1]->m_nStatus = -1;
        for (CVideo* v : Videos())
            v->m_bChanged = 1;
        Tests()[0]->m_nLastScore = 85;
        Tests()[0]->m_nTimeUsed = 1520;
        Tests()[0]->m_tLastChange = 0x1'8000'0001; // beyond 2038: the stored value keeps the low 32 bits
        Tests()[0]->m_bChanged = 1;
    }
    void ExpectChangedValues()
    {
        EXPECT_EQ(g_questionList[0]->m_nStatus, 2);
        // This holds for both stores: a question's state read from a file marks the record too,
        // unlike those of videos and papers.
        EXPECT_EQ(g_questionList[0]->m_bHasRow, 1);
        // Both records of 1002 get the state of the number.
        EXPECT_EQ(g_questionList[1]->m_nStatus, g_questionList[2]->m_nStatus);
        EXPECT_EQ(Videos()[0]->m_nStartPos, 10);
        EXPECT_EQ(Videos()[0]->m_nEndPos, 298);
        EXPECT_EQ(Videos()[0]->m_nStatus, 1);
        EXPECT_EQ(Videos()[1]->m_nEndPos, 5);
        EXPECT_EQ(Videos()[1]->m_nStatus, -1);
        EXPECT_EQ(Tests()[0]->m_nLastScore, 85);
        EXPECT_EQ(Tests()[0]->m_nTimeUsed, 1520);
        // The low half of 0x1'8000'0001 is 0x8000'0001, which as a signed 32-bit number is
        // -2147483647; it is then widened to 64 bits with its sign.
        EXPECT_EQ(Tests()[0]->m_tLastChange, int64_t(int32_t(0x8000'0001)));
        EXPECT_EQ(Tests()[1]->m_nLastScore, -1); // never taken
        EXPECT_EQ(Tests()[1]->m_nTimeUsed, -1);
    }
};

TEST_F(StatesTest, DatabaseRoundTripWithHostileNames)
{
    OpenDatabase();
    Reload();
    Globals::saveTMStatus(); // first exit: a row for every question (the repeated line of 1002 gets none)
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_tm"), 2);
    // These changes are never saved; the Reload after them must bring back status 0 from the rows
    // of the first save.
    ChangeEverything();
    Reload();
    EXPECT_EQ(g_questionList[0]->m_nStatus, 0);
    EXPECT_EQ(g_questionList[0]->m_bHasRow, 1);
    ChangeEverything();
    Globals::saveTMStatus();
    Globals::saveVideoStatus();
    Globals::saveTestStatus();
    EXPECT_EQ(Videos()[0]->m_bChanged, 0);
    EXPECT_EQ(Tests()[0]->m_bHasRow, 1);
    EXPECT_EQ(Tests()[0]->m_bChanged, 0);
    // Still two rows: the second save updated them instead of adding more, and the SQL inside the
    // video name was not run.
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_tm"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_video"), 2);
    Reload();
    ExpectChangedValues();
    EXPECT_EQ(Videos()[1]->m_bHasRow, 1);
    EXPECT_EQ(Videos()[0]->m_nTimeUsed, 77);
    EXPECT_EQ(Videos()[0]->m_tLastChange, 1367806272);
    EXPECT_EQ(Tests()[0]->m_bHasRow, 1);
    EXPECT_EQ(Tests()[1]->m_bHasRow, 0);
    // A video saved again replaces its row, whoever wrote it.
    g_pConnection->execute("insert into tb_st_video(f_userid,f_kmid,f_filename,f_status) values('other',7,'1-1.wmv',0)");
    Videos()[0]->m_bChanged = 1;
    // Two rows now carry this name, one of them under another user and subject. One must remain,
    // so old rows are found by file name alone.
    Globals::saveVideoStatus();
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_video where f_filename = '1-1.wmv'"), 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(StatesTest, APaperHandedInDuringTheRunIsWrittenOnce)
{
    OpenDatabase();
    Reload();
    Tests()[1]->m_nLastScore = 60;
    Tests()[1]->m_bChanged = 1;
    Globals::saveTestStatus(); // the result page
    // The first save cleared the change flag and noted the row, so this one has nothing to add.
    Globals::saveTestStatus(); // the exit
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_test"), 1);
    Tests()[1]->m_nLastScore = 90;
    Tests()[1]->m_bChanged = 1;
    // The record already has its row, so the new score replaces 60 there.
    Globals::saveTestStatus();
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_test"), 1);
    EXPECT_EQ(Count("SELECT f_score FROM tb_st_test"), 90);
}

TEST_F(StatesTest, NullsAreSkippedAndReadErrorsShown)
{
    OpenDatabase();
    g_pConnection->execute("insert into tb_st_tm(f_kmid,f_id,f_status) values(1,1001,NULL)");
    g_pConnection->execute("insert into tb_st_test(f_kmid,f_id,f_score) values(1,2,NULL)");
    g_pConnection->execute("drop table tb_st_video");
    LoadCatalogue(kCatalogue);
    // A marker: reading the NULL as 0 would overwrite the 7.
    g_questionList[0]->m_nStatus = 7;
    Globals::loadVideoStatus();
    Globals::loadTMStatus();
    Globals::loadTestStatus();
    EXPECT_EQ(g_questionList[0]->m_nStatus, 7);
    // The row exists even though its status is NULL, so the record is still marked as having one.
    EXPECT_EQ(g_questionList[0]->m_bHasRow, 1);
    EXPECT_EQ(Tests()[1]->m_nLastScore, -1);
    EXPECT_EQ(Tests()[1]->m_bHasRow, 1);
    // One box, for the dropped table only: that failure does not keep the next two loaders from
    // running, and NULLs are no error.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("no such table: tb_st_video"), std::string::npos);
}

TEST_F(StatesTest, StateFilesRoundTripWithExactBytes)
{
    Reload();
    ChangeEverything();
    Globals::saveTMStatus();
    Globals::saveVideoStatus();
    Globals::saveTestStatus();
    // The file gets a line per record, not per number, so 1002 appears twice with different
    // states; after reading, both records still end up equal.
    EXPECT_EQ(PageFile(".tm.st"), "<tmid:1001><status:2>\r\n<tmid:1002><status:-1>\r\n<tmid:1002><status:1>\r\n");
    EXPECT_EQ(PageFile(".video.st"), "<filename:1-1.wmv><startpos:10><endpos:298><status:1>\r\n"
                                     "<filename:it's'); delete from tb_st_tm; --><startpos:0><endpos:5><status:-1>\r\n");
    EXPECT_EQ(PageFile(".test.st"),
        "<id:1><lastchange:-2147483647><timeused:1520><score:85>\r\n<id:2><lastchange:0><timeused:-1><score:-1>\r\n");
    Reload();
    ExpectChangedValues();
    EXPECT_EQ(Videos()[0]->m_bHasRow, 0); // the files do not mark rows
    EXPECT_EQ(Tests()[0]->m_bHasRow, 0);
}

TEST_F(StatesTest, StateFileReadingRules)
{
    // 1003 is not in the catalogue. The tags of 1001 stand on two lines, and a status counts only
    // on the line of its number, so 1001 stays at 0.
    qxvtest::write_bytes(dir / "pf_blue/.tm.st", "<tmid:1002><status:2>\r\n<tmid:1003><status:1>\n<tmid:1001>\n<status:1>\n");
    qxvtest::write_bytes(dir / "pf_blue/.video.st",
        "<filename:  1-1.wmv \t><startpos:3><endpos:9>\r\n"   // trimmed; stops before status
        "<filename:1-1.WMV><startpos:99><endpos:99><status:9>\n" // case differs: no match
        "<startpos:1><endpos:2><status:3>\n");                    // no name: matches no video
    // The second line has no id and matches no paper, so paper 2 keeps the lastchange 5 of the
    // first line.
    qxvtest::write_bytes(dir / "pf_blue/.test.st", "<id:2><lastchange:5><score:70>\n<lastchange:1><timeused:1>\n");
    LoadCatalogue(kCatalogue);
    Globals::loadVideoStatus();
    Globals::loadTMStatus();
    Globals::loadTestStatus();
    EXPECT_EQ(g_questionList[0]->m_nStatus, 0);
    EXPECT_EQ(g_questionList[0]->m_bHasRow, 0);
    // One line for 1002 sets both of its records.
    EXPECT_EQ(g_questionList[1]->m_nStatus, 2);
    EXPECT_EQ(g_questionList[2]->m_nStatus, 2);
    EXPECT_EQ(Videos()[0]->m_nStartPos, 3);
    EXPECT_EQ(Videos()[0]->m_nEndPos, 9);
    EXPECT_EQ(Videos()[0]->m_nStatus, 0);
    EXPECT_EQ(Tests()[1]->m_tLastChange, 5);
    EXPECT_EQ(Tests()[1]->m_nTimeUsed, -1); // timeused missing: the score after it is not read
    EXPECT_EQ(Tests()[1]->m_nLastScore, -1);
}

// Names read from a state file are trimmed, while this catalogue name has a blank on each side;
// the state is found only if both are compared in the same form.
TEST_F(StatesTest, VideoNamesWithOuterBlanksKeepTheirState)
{
    LoadCatalogue("<type:km><id:1>\n<type:video><kmid:1><zjid:1><filename: padded.wmv ><length:9><jifen:1><desc:x>\n");
    Videos()[0]->m_nEndPos = 8;
    Videos()[0]->m_nStatus = 1;
    Globals::saveVideoStatus();
    Globals::FreeCatalogue();
    LoadCatalogue("<type:km><id:1>\n<type:video><kmid:1><zjid:1><filename: padded.wmv ><length:9><jifen:1><desc:x>\n");
    Globals::loadVideoStatus();
    EXPECT_EQ(Videos()[0]->m_nEndPos, 8);
    EXPECT_EQ(Videos()[0]->m_nStatus, 1);
}

TEST_F(StatesTest, SavingNeverLosesTheStoredStates)
{
    const std::string stored = "<tmid:1001><status:2>\r\n";
    for (const char* name : { ".tm.st", ".video.st", ".test.st" })
        qxvtest::write_bytes(dir / (std::string("pf_blue/") + name), stored);
    // A run without a catalogue leaves the files as they are.
    Globals::LoadKMFromXML();
    // There are no records now; a save that wrote its empty list would wipe the stored states.
    Globals::saveTMStatus();
    Globals::saveVideoStatus();
    Globals::saveTestStatus();
    for (const char* name : { ".tm.st", ".video.st", ".test.st" })
        EXPECT_EQ(PageFile(name), stored) << name;
    // A rewrite replaces the file as a whole: another name of the old file still holds the old
    // states, which is what a crash before the rename leaves behind.
    std::filesystem::create_hard_link(dir / "pf_blue/.tm.st", dir / "old-link");
    // The stored states are not loaded here, so 1001 is written with status 0 and the new file
    // must differ from the old text.
    LoadCatalogue(kCatalogue);
    Globals::saveTMStatus();
    EXPECT_EQ(qxvtest::read_bytes(dir / "old-link"), stored);
    EXPECT_NE(PageFile(".tm.st"), stored);
    for (const auto& e : std::filesystem::directory_iterator(dir / "pf_blue"))
        EXPECT_EQ(e.path().filename().string().find("tmp"), std::string::npos) << e.path();
}

TEST_F(StatesTest, MethodStates)
{
    FakeQuestion question;
    // The lambda refers to the local question, so it has to be replaced before this test returns.
    Globals::m_pfnLiveMethodMarks = [&] { return &question; };
    Globals::loadTMMethodStatus(1001); // no database: nothing
    EXPECT_TRUE(question.marks.empty());
    OpenDatabase();
    // Methods run from 1 to the hint line count of their frame, here 2, 1 and 3. So (1,2) and
    // (3,3) fit; frames 0 and 4 do not exist, frame 2 has no second line, and method 0 is below
    // the range. The foreign user and subject do not matter.
    for (auto [f, m] : std::vector<std::pair<int, int>> { { 1, 2 }, { 0, 1 }, { 4, 1 }, { 2, 2 }, { 3, 3 }, { 3, 0 } })
        g_pConnection->execute("insert into tb_st_tmmethod(f_userid,f_kmid,f_id,f_fmindex,f_method) values('x',9,1001,?,?)",
            { f, m });
    g_pConnection->execute("insert into tb_st_tmmethod(f_id,f_fmindex,f_method) values(1002,1,1)");
    Globals::loadTMMethodStatus(1001);
    std::map<std::pair<int, int>, std::pair<bool, bool>> expected { { { 1, 2 }, { true, true } }, { { 3, 3 }, { true, true } } };
    EXPECT_EQ(question.marks, expected);

    question.SetMethodUsed(2, 1, true);
    question.SetMethodUsed(3, 1, true);
    // Only the two marks used but not yet saved are written; (1,2) and (3,3) came from the table
    // and count as saved. The second call finds nothing left, hence two rows.
    Globals::saveTMMethodStatus(1234);
    Globals::saveTMMethodStatus(1234);
    EXPECT_EQ(Count("SELECT count(*) FROM tb_st_tmmethod where f_id = 1234 and f_kmid = 1"), 2);
    EXPECT_TRUE(question.IsMethodSaved(2, 1));
    Globals::m_pfnLiveMethodMarks = [] { return nullptr; };
    Globals::loadTMMethodStatus(1001); // no live question: nothing happens
}

TEST_F(StatesTest, LocalVersion)
{
    Globals::loadLocalVersion();
    // Without a database the version keeps its preset value.
    EXPECT_EQ(g_nUpdaterVersion, 20130101);
    OpenDatabase();
    g_pConnection->execute("insert into tb_localversion values('autoupdate.exe','',20140202)");
    g_pConnection->execute("insert into tb_localversion values('other','',20150303)");
    Globals::loadLocalVersion();
    // The row named autoupdate.exe gives the updater's version, the other row the program's.
    EXPECT_EQ(g_nUpdaterVersion, 20140202);
    EXPECT_EQ(g_nProgramVersion, 20150303);
    // Both are globals that outlive the test, so they are set back for the tests that follow.
    g_nUpdaterVersion = g_nProgramVersion = 20130101;
}

} // namespace states_test
