/*
 * One click on the main page must bring up both the filled exercise list and the generated left
 * menu.
 */
#include "shell_fixture.h"

using namespace shelltest;

TEST_F(ShellTest, ToolbarOpensTheExerciseListWithItsChapterMenu)
{
    StartMain();
    ASSERT_TRUE(main->GetPage().click_id("ButtonExer"));
    drv.run();
    EXPECT_TRUE(Visible(main->m_pExerDlg));
    EXPECT_TRUE(Visible(main->m_pLeftHtmlDlg));
    // The player shows only after a start from the list (btnStart).
    EXPECT_FALSE(Visible(main->m_pExerPlayDlg));
    EXPECT_NE(main->m_pLeftHtmlDlg->GetCurrentUrl().find(".left.htm"), std::string::npos);
    EXPECT_GT(main->m_pExerDlg->m_arrTM.size(), 100u);
    plat::save_screenshot(dir / "../exer.png");
}
