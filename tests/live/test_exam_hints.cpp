// What an exam shows of a question's answer. With 考试时可以看答案 unchecked the frame picture holds
// no hint (no step note, no method's name) and no hint window comes; with it checked, the tool
// window's 答案提示 shows the frame's hint lines in the hint window.
#include "live_test.h"

namespace live {
namespace test_exam_hints {

class ExamHintTest : public LiveTest {
protected:
    // Starts the program (cfg.ini's [Test] ShowHelp as given) and an exam of paper 1; the main window
    // in the exam layout and the tool window, framed.
    void StartExamWith(bool show_help, WindowInfo& exam, WindowInfo& tool)
    {
        Start(1366, 768, {}, [show_help](const std::string& root) {
            std::ofstream(root + "/cfg.ini") << "[Test]\r\nShowHelp=" << (show_help ? 1 : 0) << "\r\n";
        });
        auto e = StartExamFromHome();
        ASSERT_TRUE(e) << session->report("no home page, or the exam layout never came");
        exam = *e;
        auto t = WaitDecorated([&](const WindowInfo& w) {
            return w.client != exam.client && !w.override_redirect && w.rect.w < 600 && w.rect.h > 100;
        });
        ASSERT_TRUE(t) << session->report("no exam tool window");
        // Where it rests once the window manager has placed it.
        SettleScreen(Ms(500));
        tool = *t;
        for (const WindowInfo& w : session->windows())
            if (w.client == t->client)
                tool = w;
    }

    // The hint window over the picture: the light grey of its page (rows holding a run of at least
    // 150 pixels of it) and, among those rows, the red letters of its lines.
    static bool HintWindowIn(const Image& img)
    {
        constexpr Rgb page { 211, 211, 211 };
        int top = -1, bottom = -1, left = img.width, right = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0, run = 0; x < img.width; ++x) {
                run = img.at(x, y) == page ? run + 1 : 0;
                if (run >= 150) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    left = std::min(left, x - run + 1);
                    right = std::max(right, x);
                }
            }
        }
        if (top < 0 || bottom - top < 20)
            return false;
        long red = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                Rgb p = img.at(x, y);
                red += p.r > 180 && p.g < 90 && p.b < 90;
            }
        return red >= 50;
    }

    // Windows of the program other than the main window and the tool window.
    std::vector<WindowInfo> Others(const WindowInfo& exam, const WindowInfo& tool)
    {
        std::vector<WindowInfo> out;
        for (const WindowInfo& w : session->windows())
            if (w.viewable && w.client != exam.client && w.client != tool.client)
                out.push_back(w);
        return out;
    }

    // The editor's picture: at (8, 48) of the main window in the exam layout.
    static Rect Picture(const WindowInfo& exam) { return { exam.rect.x + 8, exam.rect.y + 48, 800, 600 }; }

    // Pixels of hint text on the editor's picture: a step note's dark letters on the document's
    // canvas (which otherwise holds a landscape without any dark pixel) and the pale yellow of a
    // method's name tag.
    long HintPixels(const WindowInfo& exam)
    {
        Image canvas = desk().grab({ exam.rect.x + 8 + 92, exam.rect.y + 48 + 141, 468, 395 });
        Image picture = desk().grab(Picture(exam));
        return std::count_if(canvas.pixels.begin(), canvas.pixels.end(), [](const Rgb& p) { return p.r < 80 && p.g < 80 && p.b < 80; })
            + std::count_if(picture.pixels.begin(), picture.pixels.end(), [](const Rgb& p) {
                  return p.r >= 235 && p.g >= 235 && p.b >= 170 && p.b <= 220;
              });
    }
};

TEST_F(ExamHintTest, WithoutAnswersTheFrameHoldsNoHint)
{
    WindowInfo exam, tool;
    ASSERT_NO_FATAL_FAILURE(StartExamWith(false, exam, tool));
    // The first question, then the next one: no note on either picture and no hint window.
    for (int q = 1; q <= 2; ++q) {
        SCOPED_TRACE(q);
        EXPECT_LT(HintPixels(exam), 20) << session->report("the frame picture carries a hint");
        EXPECT_FALSE(HintWindowIn(desk().grab(Picture(exam)))) << session->report("a hint window shows");
        EXPECT_TRUE(Others(exam, tool).empty()) << session->report("a window other than the exam's shows");
        if (q == 1) {
            desk().click(tool.rect.x + 79, tool.rect.y + 14); // 下一题
            ASSERT_TRUE(session->wait_window([&](const WindowInfo& w) { return w.client == tool.client && w.name == "第2题"; }))
                << session->report("the tool window did not go to 第2题");
            SettleScreen(Ms(500));
        }
    }
}

TEST_F(ExamHintTest, WithAnswersTheToolWindowsHintShowsTheHintLines)
{
    WindowInfo exam, tool;
    ASSERT_NO_FATAL_FAILURE(StartExamWith(true, exam, tool));
    EXPECT_LT(HintPixels(exam), 20) << session->report("the frame picture carries a hint");
    ASSERT_TRUE(Others(exam, tool).empty()) << session->report("a window other than the exam's shows");
    const Rect picture = Picture(exam);
    ASSERT_FALSE(HintWindowIn(desk().grab(picture))) << session->report("a hint window shows before 答案提示");
    desk().click(tool.rect.x + 174, tool.rect.y + 154); // 答案提示
    EXPECT_TRUE(session->wait_pixels(picture, [&](const Image& img) { return HintWindowIn(img); }))
        << session->report("答案提示 showed no hint window with its lines");
    // The lines it shows are frame 1's, from its page ("方法一" in GBK).
    std::ifstream page(session->root() + "/pf_blue/.help1.htm", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\xB7\xBD\xB7\xA8\xD2\xBB"), std::string::npos) << text;
}

} // namespace test_exam_hints
} // namespace live
