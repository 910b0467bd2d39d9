#pragma once
// The video list and player on the generated program folder, with real lesson clips in dat/video
// (20 s each, so a clip never ends by itself while a test runs; the end of a clip is reached by
// seeking close to it).
#include "shell_fixture.h"

#include "activities/CVideoDlg.h"
#include "activities/CVideoPlayDlg.h"
#include "core/CVideo.h"
#include "media/media_fixture.h"

#include <filesystem>

namespace shelltest {

inline const std::string& VideoClips()
{
    static qxvtest::TempDir dir;
    static bool made = mediatest::EncodeClip(dir / "01.01.avi", 20, "smpte")
        && mediatest::EncodeClip(dir / "01.02.avi", 20, "ball");
    EXPECT_TRUE(made);
    return dir.path();
}

class VideoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        std::string why;
        if (!media::Player::available(&why))
            GTEST_SKIP() << why;
        namespace fs = std::filesystem;
        for (const char* f : { "01.01.avi", "01.02.avi" })
            fs::copy_file(VideoClips() + "/" + f, dir / ("dat/video/" + std::string(f)));
    }

    CVideoDlg& List() { return *main->m_pVideoDlg; }
    CVideoPlayDlg& Player() { return *main->m_pVideoPlayDlg; }
    html::Document& ListDoc() { return List().GetPage().document(); }
    std::vector<CVideo*>& Videos() { return main->m_pCurKM->m_arrVideos; }

    // The main window with the video list shown, as the toolbar's video button shows it.
    void OpenList()
    {
        StartMain();
        ASSERT_TRUE(main->GetPage().click_id("ButtonVideo"));
        drv.run();
        ASSERT_TRUE(Visible(main->m_pVideoDlg));
    }
    // A video record appended to the subject (freed with the catalogue).
    CVideo* AddVideo(int chapter, const std::string& file, const std::string& desc, int status = 0)
    {
        auto* v = new CVideo;
        v->m_nKmId = main->m_pCurKM->m_nID;
        v->m_nZjId = chapter;
        v->m_strFileName = file;
        v->m_strDesc = desc;
        v->m_nStatus = status;
        Videos().push_back(v);
        return v;
    }
    // The list page's rows (cells as text), header excluded.
    std::vector<std::vector<std::string>> Rows()
    {
        std::vector<std::vector<std::string>> out;
        for (html::Element* tr : ListDoc().find_by_class("row")) {
            std::vector<std::string> cells;
            if (!tr->is("tr"))
                continue;
            for (const auto& n : tr->children())
                if (const html::Element* c = n->as_element())
                    cells.push_back(c->text_content());
            out.push_back(cells);
        }
        return out;
    }
    // Starts the list's chapter from the typed section, as the start button does.
    void Start(const std::string& seq)
    {
        ASSERT_TRUE(ListDoc().set_value("seq", seq));
        ASSERT_TRUE(List().GetPage().click_id("btnStart"));
        drv.run();
    }
    // Waits (bounded) for the clip's own end after seeking close to it, then lets the player take it.
    void PlayToEnd()
    {
        media::Player& g = Player().Graph();
        ASSERT_TRUE(g.is_open());
        ASSERT_TRUE(g.seek(*g.duration() - media::kSecond / 5));
        ASSERT_TRUE(g.wait_event(mediatest::kEventWaitMs));
        drv.run();
    }
    int Rows(const std::string& table) { return Count("select count(*) from " + table); }
};

} // namespace shelltest
