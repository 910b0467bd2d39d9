#pragma once
// The exercise list and player on the generated program folder: the main window started, and
// small helpers to drive both panes through their pages.
#include "shell_fixture.h"

#include "engine/EngineMessages.h"
#include "engine/CHelpDlg.h"
#include "shell/PageText.h"

#include <algorithm>
#include <filesystem>

namespace shelltest {

class ExerTest : public ShellTest {
protected:
    CExerDlg& List() { return *main->m_pExerDlg; }
    CExerPlayDlg& Player() { return *main->m_pExerPlayDlg; }
    html::Document& ListDoc() { return List().GetPage().document(); }
    html::Document& PlayerDoc() { return Player().GetPage().document(); }

    static CTM* Record(int number)
    {
        for (CTM* tm : g_questionList)
            if (tm && tm->m_nTmId == number)
                return tm;
        return nullptr;
    }
    static std::vector<int> Numbers(const std::vector<CTM*>& records)
    {
        std::vector<int> out;
        for (const CTM* tm : records)
            out.push_back(tm ? tm->m_nTmId : 0);
        return out;
    }
    // The question numbers of the rows of a list page, in row order.
    static std::vector<int> RowNumbers(html::Document& doc)
    {
        std::vector<int> out;
        for (html::Element* tr : doc.find_by_class("row"))
            if (const std::string* id = tr->attr("id"); tr->tag() == "tr" && id)
                out.push_back(std::stoi(*id));
        return out;
    }
    // The same for the exercise list on screen.
    std::vector<int> PageRows() { return RowNumbers(ListDoc()); }

    // The start row of a list page: typed into its box, or (seq null) chosen by a real click on
    // the row of question 1003; then its start button.
    void StartFromRow(CDHtmlDialog& dlg, const char* seq)
    {
        html::Document& doc = dlg.GetPage().document();
        if (seq) {
            doc.set_value("seq", seq);
        } else {
            ClickOnScreen(dlg, doc.find_by_id("1003"));
            EXPECT_EQ(doc.value("seq"), "3");
        }
        ASSERT_TRUE(dlg.GetPage().click_id("btnStart"));
        drv.run();
    }

    // The main window with the exercise list shown, as the toolbar's exercise button shows it.
    void OpenList()
    {
        StartMain();
        ASSERT_TRUE(main->GetPage().click_id("ButtonExer"));
        drv.run();
        ASSERT_TRUE(Visible(main->m_pExerDlg));
    }

    // The player on these questions, started at position `start`, as the lists start it.
    void Play(const std::vector<int>& numbers, int start = 1)
    {
        Player().ClearQuestions();
        for (int n : numbers)
            Player().AddQuestion(Record(n));
        Player().LoadQuestion(start);
        main->ShowOnlyPane(&Player());
        Player().m_nReturnPage = 0;
        drv.run();
    }
    // A real mouse click in the middle of a page element as the pane shows it.
    void ClickOnScreen(CDHtmlDialog& dlg, html::Element* el)
    {
        ASSERT_NE(el, nullptr);
        std::optional<plat::Rect> box = dlg.GetBrowser().GetView().element_box(*el);
        ASSERT_TRUE(box.has_value());
        plat::Point mid { (box->left + box->right) / 2, (box->top + box->bottom) / 2 };
        drv.click(plat::client_to_screen(dlg.GetBrowser().hwnd(), mid));
        drv.run();
    }
    bool ClickPlayer(const char* id)
    {
        bool found = Player().GetPage().click_id(id);
        drv.run();
        return found;
    }
    // A left click in the middle of the frame on screen: the accepted action of the click question.
    void ClickFrame()
    {
        ASSERT_NE(g_pCurrentFrame, nullptr);
        drv.click(plat::client_to_screen(g_pCurrentFrame->hwnd(), { 300, 300 }));
        drv.run();
    }
    void Post(uint32_t msg, uintptr_t w, intptr_t l)
    {
        plat::post_message(Player().hwnd(), msg, w, l);
        drv.run();
    }
    std::string LastBox() const
    {
        auto boxes = Boxes();
        return boxes.empty() ? std::string() : boxes.back();
    }
    std::string SessionLog() const
    {
        return plat::gbk_to_utf8(qxvtest::read_bytes(Globals::LogFilePath()));
    }
    // The generated packs of these questions and the shared pictures (the picture main menu among
    // them) copied into the program folder, for playing the bank's own question classes.
    void UseGeneratedQuestions(const std::vector<int>& numbers)
    {
        namespace fs = std::filesystem;
        if (!fs::exists(dir / "dat/common"))
            fs::copy(GeneratedFolder() + "/dat/common", dir / "dat/common", fs::copy_options::recursive);
        for (int n : numbers) {
            std::string rel = "dat/tmdb/" + std::to_string(n) + ".dat";
            fs::copy_file(GeneratedFolder() + "/" + rel, dir / rel, fs::copy_options::overwrite_existing);
        }
    }
    // A screenshot kept in the temporary folder for people to look at.
    static void Keep(const char* name)
    {
        plat::save_screenshot((std::filesystem::temp_directory_path() / name).string());
    }
};

} // namespace shelltest
