// The generated program folder, read back by the program's own readers: the catalogue loader,
// the picture store, the pack reader, the frame script reader, the page loader, the picture
// decoders and the database layer.
#include "activities/CTest4Dlg.h"
#include "core/CKM.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CTestTM.h"
#include "core/CVideo.h"
#include "core/CZSD.h"
#include "core/CZhangjie.h"
#include "core/Globals.h"
#include "db/recordset.h"
#include "html/loader.h"
#include "lib/menu_pictures.h"
#include "menus/CMenuPaneTable.h"
#include "platform/base/codepage.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/image.h"
#include "support/data_folder.h"
#include "tools/gif_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace data_folder_test {

using qxvtest::generated_folder;
using qxvtest::read_bytes;

// Whichever caller comes first makes the shared folder; later calls only copy its path. The tests
// must not write below this path, since the others read the same files.
std::string root()
{
    return generated_folder().dir.path();
}

// The span points into the caller's string without copying it; the cast is there because the file
// bytes arrive as char and the decoder takes uint8_t.
plat::DecodeResult decode(const std::string& bytes)
{
    return plat::decode_image(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// The loader, the connection and the message box log are process-wide, so the fixture resets them
// around each test and the tests can run in any order.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on to read a
        // folder that was only partly made.
        ASSERT_TRUE(generated_folder().result.ok) << generated_folder().result.error;
        Globals::FreeCatalogue();
        // Some tests end by requiring an empty log, and a box left by an earlier test would fail
        // them.
        plat::clear_message_box_log();
    }
    void TearDown() override
    {
        Globals::FreeCatalogue();
        Globals::CloseConnection();
        // A pointer left behind would let a later non-null check pass without a connection having
        // been opened.
        g_pConnection = nullptr;
        g_strAppDir.clear();
    }
};

TEST_F(DataFolder, CatalogueLoadsWithEveryQuestionLinked)
{
    // LoadKMFromXML takes no path: the folder reaches it through this global, which has to be set
    // first.
    g_strAppDir = root();
    Globals::LoadKMFromXML();
    ASSERT_EQ(g_subjectList.size(), 1u);
    CKM* km = g_subjectList[0];
    EXPECT_EQ(km->m_nID, 1);
    ASSERT_EQ(km->m_arrChapters.size(), 10u);
    for (CZhangjie* z : km->m_arrChapters) {
        EXPECT_FALSE(z->m_strName.empty());
        EXPECT_EQ(z->m_arrZSD.size(), 4u) << z->m_nZjId;
    }
    // Ten chapters of 40 questions each; the chapter and number worked out below rest on this even
    // split and on the list being in id order.
    ASSERT_EQ(g_questionList.size(), 400u);
    for (size_t i = 0; i < g_questionList.size(); ++i) {
        CTM* tm = g_questionList[i];
        int n = kFirstQuestion + int(i);
        EXPECT_EQ(tm->m_nTmId, n);
        // This has to stop the test, because the description check below reads through the
        // pointer.
        ASSERT_NE(tm->m_pZSD, nullptr) << n;
        // Index 85, for example, gives chapter 85 / 40 + 1 = 3 and place 85 % 40 + 1 = 6, so its
        // number must read "3-6".
        int chapter = int(i) / 40 + 1;
        EXPECT_EQ(tm->m_nZjId, chapter) << n;
        EXPECT_EQ(tm->m_strNumber, std::to_string(chapter) + "-" + std::to_string(int(i) % 40 + 1));
        EXPECT_EQ(tm->m_strZsdDesc, tm->m_pZSD->m_strDesc) << n;
        EXPECT_FALSE(tm->m_strTmDesc.empty()) << n;
        if (n >= kFirstTemplateQuestion) {
            EXPECT_NE(tm->m_strTmDesc.find("模板题"), std::string::npos) << n;
        }
    }
    // The sizes must agree before the loop, which uses one index for both lists; the clips must
    // therefore also load in the order of lesson_clips().
    ASSERT_EQ(km->m_arrVideos.size(), tool::lesson_clips().size());
    for (size_t i = 0; i < km->m_arrVideos.size(); ++i) {
        EXPECT_EQ(km->m_arrVideos[i]->m_strFileName, tool::lesson_clips()[i].file);
        EXPECT_FALSE(km->m_arrVideos[i]->m_strDesc.empty());
    }
    ASSERT_EQ(km->m_arrTests.size(), 3u);
    // The set drops repeats, so three papers of 40 entries reach 120 only when all the ids differ;
    // a single repeat would leave 119.
    std::set<int> all;
    for (CTest* paper : km->m_arrTests) {
        ASSERT_EQ(paper->m_arrEntries.size(), 40u);
        for (CTestTM* e : paper->m_arrEntries) {
            ASSERT_NE(e->m_pTM, nullptr);
            EXPECT_LT(e->m_nTmId, kFirstTemplateQuestion) << "papers hold scripted questions only";
            all.insert(e->m_nTmId);
        }
    }
    EXPECT_EQ(all.size(), 120u) << "no question appears twice across the papers";
    EXPECT_TRUE(plat::message_box_log().empty());
}

// Every picture the picture store must hold, named from the pane table (not from the generator).
std::map<std::string, plat::Size> expected_store()
{
    std::map<std::string, plat::Size> want;
    char name[64];
    for (int n = 1; n <= 9; ++n)
        for (const char* state : { "in", "out" }) {
            std::snprintf(name, sizeof name, "menu_dvmain\\btn_%02d_%s.jpg", n, state);
            want[name] = { 54, 19 };
        }
    for (const CMenuPane& pane : CMenuPaneTable::Panes()) {
        // A pane has one background of its full size; its item pictures are 4 pixels narrower and
        // 18 high.
        want[std::string("menu_dvmain\\bk_") + pane.m_pszKey + ".jpg"] = { tool::menu_pane_width(pane),
            tool::menu_pane_height(pane) };
        plat::Size item { tool::menu_pane_width(pane) - 4, 18 };
        for (int k = 1; k <= pane.m_nItems; ++k) {
            // The name stops before the state, so one formatted stem serves both the "in" and the
            // "out" picture.
            std::snprintf(name, sizeof name, "menu_dvmain\\btn_%s_%02d_", pane.m_pszKey, k);
            want[std::string(name) + "in.jpg"] = item;
            want[std::string(name) + "out.jpg"] = item;
        }
    }
    for (const char* item : { "08_05", "08_14", "08_08", "08_07", "04_13", "04_13_01", "04_23", "04_05_18" })
        for (const char* state : { "in", "out" }) {
            std::snprintf(name, sizeof name, "menu_dvmain\\btn_%s_ck_%s.jpg", item, state);
            std::string key = item;
            // Dropping the last three characters, the underscore and the two-digit item number,
            // leaves the pane key: "08_05" belongs to pane "08" and "04_13_01" to pane "04_13".
            // The result is used unchecked, so an item added to this list must belong to a pane in
            // the table.
            const CMenuPane* pane = CMenuPaneTable::Find(key.substr(0, key.size() - 3));
            want[name] = { tool::menu_pane_width(*pane) - 4, 18 };
        }
    // This item is expected with an "in" picture only, which keeps it out of the loop above.
    want["menu_dvmain\\btn_07_12_ck_in.jpg"] = { tool::menu_pane_width(*CMenuPaneTable::Find("07")) - 4, 18 };
    want["share\\bk_finish.jpg"] = { 400, 100 };
    want["share\\bk_drag.jpg"] = { 53, 22 };
    want["share\\bk_drag1.jpg"] = { 53, 22 };
    want["help\\btn_help_in.jpg"] = { 60, 24 };
    want["help\\btn_help_out.jpg"] = { 60, 24 };
    return want;
}

TEST_F(DataFolder, SharedPacksFillThePictureStore)
{
    g_strAppDir = root();
    Globals::LoadKMFromXML();
    ASSERT_NE(g_pCurrentSubject, nullptr);
    auto want = expected_store();
    int menu = 0;
    // rfind with position 0 matches only at the start of the key, and each true result adds one to
    // the count.
    for (const auto& [key, size] : want)
        menu += key.rfind("menu_dvmain\\", 0) == 0;
    // The fixed number guards the pane table itself. The main buttons give 9 x 2 = 18 and the "ck"
    // pictures 8 x 2 + 1 = 17, which leaves 1036 for the pane backgrounds and their item pairs.
    // The share and help pictures are not counted here.
    EXPECT_EQ(menu, 1071);
    // Equal sizes, together with every expected key being found below, mean that the store holds
    // no picture beyond the expected ones.
    EXPECT_EQ(g_pCurrentSubject->m_mapImages.size(), want.size());
    for (const auto& [key, size] : want) {
        plat::ImageRef image = g_pCurrentSubject->GetImage(key);
        ASSERT_NE(image, nullptr) << key;
        EXPECT_EQ(image->size(), size) << key;
    }
    g_pCurrentSubject->ReleaseDecodedImages();
    EXPECT_TRUE(plat::message_box_log().empty());
}

TEST_F(DataFolder, PagesCarryTheElementsTheirDialogsUse)
{
    // An empty id list means the page only has to pass the checks common to all pages.
    struct PageCase {
        const char* file;
        std::vector<const char*> ids;
    };
    const PageCase pages[] = {
        { "exerplay.htm", { "tmdesc", "tmno", "tmtotal", "tmgoto", "autonext", "autohelp", "ButtonPrev", "ButtonNext",
                              "ButtonRedo", "ButtonBack", "ButtonStop", "ButtonHelp", "ButtonGoto", "ButtonSlide" } },
        { "TestPlay.htm", {} },
        { "testplay.htm", {} },
        { "TestLogin.htm", { "seat", "sfzid", "Login", "LoginCancel" } },
        { "TestProgress.htm", {} },
        { "czts.htm", { "CZTSCancel" } },
        { "help_exer.htm", {} },
        { "help_review.htm", {} },
        { "help_exam.htm", {} },
        { "help_video.htm", {} },
        { "help_ana.htm", {} },
        { "help_1.htm", {} },
        { "help_2.htm", {} },
        { "help_3.htm", {} },
        { "help_4.htm", {} },
        { "help_5.htm", {} },
        { "help_6.htm", {} },
        { "ksjs_1.htm", {} },
        { "ksdg_1.htm", {} },
        { "plan.htm", {} },
        { "stat.htm", {} },
    };
    // Ids of the main window's own map: the exam player's page lies under it and must not react.
    const char* main_window_ids[] = { "ButtonUpdate", "ButtonKSDG", "ButtonPlan", "ButtonVideo", "ButtonExer",
        "ButtonTest", "ButtonErrors", "ButtonStat", "ButtonHelp", "category" };
    for (const PageCase& page : pages) {
        SCOPED_TRACE(page.file);
        std::string path = root() + "/pf_blue/" + page.file;
        // Both spellings of the exam player's page are in the list, so on a case-sensitive file
        // system each must exist as its own file.
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "exact name";
        std::string bytes = read_bytes(path);
        EXPECT_NE(bytes.find("charset=gb2312"), std::string::npos);
        // EF BF BD is the UTF-8 form of U+FFFD, the replacement character that stands in for bytes
        // that could not be converted.
        EXPECT_EQ(plat::gbk_to_utf8(bytes).find("\xEF\xBF\xBD"), std::string::npos) << "valid GBK";
        // Lower-casing first makes the search catch the tag in any mix of capitals.
        EXPECT_EQ(plat::ascii_lower(bytes).find("<script"), std::string::npos);
        auto loaded = html::load_page(bytes);
        // This ends the whole test rather than one page, since the checks below go through the
        // document pointer.
        ASSERT_TRUE(loaded) << loaded.error;
        for (const char* id : page.ids)
            EXPECT_NE(loaded.document->find_by_id(id), nullptr) << id;
        for (html::Element* input : loaded.document->find_by_tag("input"))
            EXPECT_EQ(input->attr_or("id"), input->attr_or("name")) << "inputs carry both id and name";
        // Comparing in lower case applies the rule to both spellings of the exam player's page.
        if (plat::ascii_lower(page.file) == "testplay.htm") {
            for (const char* id : main_window_ids)
                EXPECT_EQ(loaded.document->find_by_id(id), nullptr) << id;
        }
    }
    // The help topics lead to the exam pages through the classes the pane dialog handles.
    auto help2 = html::load_page(read_bytes(root() + "/pf_blue/help_2.htm"));
    ASSERT_TRUE(help2);
    // Three links, to match the three numbered ksjs pages looked for below.
    EXPECT_EQ(help2.document->find_by_class("btnKSJS").size(), 3u);
    // The exam's length as the exam clock counts it.
    std::string minutes = "考试时间 " + std::to_string(CTest4Dlg::kExamSeconds / 60) + " 分钟";
    // The page is stored as GBK and the wanted text is UTF-8, so the page is converted before the
    // search.
    EXPECT_NE(plat::gbk_to_utf8(read_bytes(root() + "/pf_blue/help_2.htm")).find(minutes), std::string::npos);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(qxvtest::exists(root() + "/pf_blue/ksjs_" + std::to_string(n) + ".htm"));
        EXPECT_TRUE(qxvtest::exists(root() + "/pf_blue/ksdg_" + std::to_string(n) + ".htm"));
    }
    for (const char* css : { "css/css.css", "css/css_list.css", "css/css_stat.css" })
        EXPECT_FALSE(read_bytes(root() + "/pf_blue/" + css).empty()) << css;
    EXPECT_NE(read_bytes(root() + "/pf_blue/css/css.css").find("ul.chaptertype"), std::string::npos);
    EXPECT_NE(read_bytes(root() + "/pf_blue/css/css_list.css").find("#test-r"), std::string::npos);
}

TEST_F(DataFolder, PageFolderPicturesDecode)
{
    std::map<std::string, plat::Size> want;
    // Adds every pairing of state and extension: "btn_video" with jpg and png asks for four files.
    // A size of {} only asks that the picture decodes.
    auto button = [&](const std::string& stem, std::initializer_list<const char*> exts, plat::Size size) {
        for (const char* ext : exts)
            for (const char* state : { "_in.", "_out." })
                want[stem + state + ext] = size;
    };
    const plat::Size tool_button { 100, 26 };
    for (const char* stem : { "btn_video", "btn_exer", "btn_test", "btn_review", "btn_ana", "btn_update", "btn_help" })
        button(stem, { "jpg", "png" }, tool_button);
    button("btn_random", { "png" }, tool_button);
    button("btn_search", { "png" }, {});
    button("btn_start", { "jpg", "png" }, {});
    button("btn_czsm", { "jpg", "png" }, {});
    button("btn_doerror", { "jpg", "png" }, {});
    button("btn_exittest", { "jpg" }, {});
    button("btn_exit", { "png" }, {});
    for (const char* stem : { "btn_prevsec", "btn_nextsec", "btn_turn", "btn_play", "btn_pause", "btn_stop", "btn_return" })
        button(stem, { "jpg" }, {});
    button("btn_min", { "jpg" }, { 34, 25 });
    button("btn_quit", { "jpg" }, { 34, 25 });
    for (const char* name : { "bg.jpg", "main_left.png", "test_left.jpg", "img_r.png", "img_hr.png", "img_w.png",
             "bg_bottom.jpg", "bk_videoplay.jpg", "bk_title.jpg", "prepare.bmp" })
        want[name] = {};
    // These two sizes must come after the loop, which sets every name in its list to "any size"
    // and would overwrite them.
    want["main_left.png"] = { 248, 562 };
    want["bk_videoplay.jpg"] = { 1013, 602 };
    for (const auto& [name, size] : want) {
        std::string bytes = read_bytes(root() + "/pf_blue/img/" + name);
        auto d = decode(bytes);
        ASSERT_TRUE(d) << name << ": " << d.error;
        // A width of zero marks a picture whose size is left open.
        if (size.cx) {
            EXPECT_EQ(d.image->size(), size) << name;
        }
    }
    // The image is used without a check because the loop above has already stopped the test if
    // this same file does not decode.
    EXPECT_GE(decode(read_bytes(root() + "/pf_blue/img/bk_title.jpg")).image->width(), 1013 - 8);
    for (const char* gif : { "close.gif", "open.gif" }) {
        plat::Surface s = qxvtest::read_gif(read_bytes(root() + "/pf_blue/img/" + gif));
        EXPECT_EQ(s.width(), 12) << gif;
        EXPECT_EQ(s.height(), 11) << gif;
    }
    // The splash reads the bitmap file as it is, so it must be a BMP, not another format renamed.
    EXPECT_EQ(read_bytes(root() + "/pf_blue/img/prepare.bmp").substr(0, 2), "BM");
}

TEST_F(DataFolder, TemplateDatabaseBecomesTheLearnersDatabase)
{
    // The learner's database is opened in a folder of this test's own, which keeps the shared one
    // unchanged for the other tests.
    qxvtest::TempDir work;
    // copy_file does not create missing parent folders, so this has to come first.
    std::filesystem::create_directories(work / "dat/tmdb");
    std::filesystem::copy_file(root() + "/dat/tmdb/0001.dat", work / "dat/tmdb/0001.dat");
    g_strAppDir = work.path();
    Globals::OpenConnection();
    ASSERT_NE(g_pConnection, nullptr);
    for (const char* table : { "tb_op_login", "tb_op_tm", "tb_op_tm_detail", "tb_op_test", "tb_op_video", "tb_st_tm",
             "tb_st_tmmethod", "tb_st_test", "tb_st_video", "tb_randomtest", "tb_localversion", "tb_rawdata" }) {
        db::Recordset rs(*g_pConnection, std::string("select count(*) as n from ") + table);
        // A count query gives one row even for an empty table, so having no row means the query
        // itself did not work.
        ASSERT_FALSE(rs.eof()) << table;
        // The fallback of -1 keeps a missing value from passing as a count of zero.
        EXPECT_EQ(rs.get_int("n").value_or(-1), 0) << table;
    }
}

TEST_F(DataFolder, FolderFilesAndLessonClips)
{
    EXPECT_TRUE(qxvtest::exists(root() + "/download.ini"));
    EXPECT_FALSE(qxvtest::exists(root() + "/cfg.ini")) << "defaults apply without it";
    // Warnings are accepted only when the encoder is absent; with it on PATH the list must be
    // empty.
    EXPECT_TRUE(generated_folder().result.warnings.empty() || !qxvtest::have_gst_launch());
    if (!qxvtest::have_gst_launch())
        GTEST_SKIP() << "gst-launch-1.0 is not installed; no lesson clips";
    for (const tool::LessonClip& clip : tool::lesson_clips()) {
        std::string bytes = read_bytes(root() + "/dat/video/" + clip.file);
        // The size check stops the test before substr(8, 4) below, which throws on a string
        // shorter than 8 bytes.
        ASSERT_GT(bytes.size(), 1000u) << clip.file;
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        // A RIFF file holds its length in bytes 4 to 7 and its form type in the next four; for AVI
        // that type ends in a space.
        EXPECT_EQ(bytes.substr(8, 4), "AVI ");
    }
}

} // namespace data_folder_test
