// The question's picture by keys, in practice and in the exam: while it holds the keys it shows an
// outline, and Tab and Shift+Tab leave it for the pane's next stop once the question's key hook has
// heard them (the hook hears each key once).
#include "exam_fixture.h"

namespace picture_keys_test {

using namespace shelltest;

class PictureKeysTest : public ExamTest {
protected:
    static std::vector<plat::Pixel> Shot(plat::Hwnd h)
    {
        plat::Surface s = plat::capture_screen(plat::get_window_rect(h));
        return std::vector<plat::Pixel>(s.data(), s.data() + size_t(s.width()) * size_t(s.height()));
    }
};

TEST_F(PictureKeysTest, TabAndShiftTabLeaveThePictureAfterTheHookHeardThem)
{
    // In practice the player's panel has stops beside the picture. The exam's window shows only
    // the picture (the commands are in the tool window, a window of its own): no other stop shows
    // there, so Tab, once the hook has heard it, leaves the keys where they are.
    struct Case {
        const char* name;
        bool exam;
        bool other_stops;
    } cases[] = { { "practice", false, true }, { "exam", true, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.exam) {
            main.reset();
            drv.run();
            StartExam();
        } else {
            WritePacks({ 1001, 1002 });
            StartMain();
            Play({ 1001, 1002 });
        }
        ASSERT_NE(g_pCurrentFrame, nullptr);
        plat::Hwnd frame = g_pCurrentFrame->hwnd();
        plat::set_focus(plat::kNoWindow);
        drv.run();
        std::vector<plat::Pixel> without = Shot(frame);
        plat::set_focus(frame);
        drv.run();
        ASSERT_EQ(plat::get_focus(), frame);
        EXPECT_NE(Shot(frame), without) << "the picture shows no outline while it holds the keys";

        struct Key {
            bool shift;
            std::vector<int> heard;
        } keys[] = { { false, { int(plat::VK_TAB) } }, { true, { int(plat::VK_SHIFT), int(plat::VK_TAB) } } };
        for (const Key& k : keys) {
            SCOPED_TRACE(k.shift ? "Shift+Tab" : "Tab");
            plat::set_focus(frame);
            drv.run();
            g_questions.keys.clear();
            if (k.shift)
                drv.chord({ plat::VK_SHIFT, plat::VK_TAB });
            else
                drv.key(plat::VK_TAB);
            drv.run();
            EXPECT_EQ(g_questions.keys, k.heard);
            plat::Hwnd now = plat::get_focus();
            if (!c.other_stops) {
                EXPECT_EQ(now, frame);
                continue;
            }
            EXPECT_NE(now, frame);
            EXPECT_FALSE(plat::is_child(frame, now));
            EXPECT_TRUE(now && plat::is_window_visible(now));
        }
        if (c.other_stops) {
            EXPECT_EQ(Shot(frame), without) << "the outline stayed";
        }
    }
}

} // namespace picture_keys_test
