// The picture button: pictures with their key colour, hover and leave, clicks, the highlight
// frame, fitting, and registration.
#include "engine/CButtonST.h"
#include "engine_fixture.h"

namespace button_test {

using namespace enginetest;

std::vector<std::string> g_calls;

// A picture in one colour with a key-coloured pixel at (1, 1) and a near-key pixel at (2, 1).
plat::ImageRef Picture(int w, int h, plat::ColorRef c)
{
    plat::Surface s(w, h, plat::to_pixel(c));
    s.set_pixel(1, 1, plat::to_pixel(plat::kPictureKey));
    s.set_pixel(2, 1, plat::to_pixel(plat::rgb(255, 238, 254)));
    return std::make_shared<plat::Image>(std::move(s));
}

class ButtonTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_calls.clear();
        WriteFrames(1);
        ASSERT_TRUE(OpenQuestion());
        q->StartQuestion();
        button = new CButtonST();
        ASSERT_TRUE(button->Create("", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_CLIPSIBLINGS, { 100, 100, 101, 101 },
            Frame(1), 3));
        button->SetStateBitmaps(hot, 2, normal, 2);
        button->FitToBitmap();
        button->m_pfnOnHover = [] { return g_calls.push_back("hover"), 0; };
        button->m_pfnOnLeave = [] { return g_calls.push_back("leave"), 0; };
        button->m_pfnOnClick = [] {
            g_calls.push_back(plat::get_focus() == s_button->hwnd() ? "click with focus" : "click");
            return 0;
        };
        s_button = button;
        drv.run();
    }
    plat::Pixel At(int x, int y) const
    {
        plat::Point p = plat::client_to_screen(button->hwnd(), { x, y });
        return plat::screen().pixel(p.x, p.y);
    }
    plat::Point Screen(int x, int y) const { return plat::client_to_screen(button->hwnd(), { x, y }); }

    static inline CButtonST* s_button = nullptr;
    plat::ImageRef hot = Picture(40, 20, plat::rgb(255, 0, 0));
    plat::ImageRef normal = Picture(40, 20, plat::rgb(0, 0, 255));
    CButtonST* button { nullptr };
};

TEST_F(ButtonTest, PicturesKeyColourHighlightAndFitting)
{
    EXPECT_EQ(plat::get_window_rect(button->hwnd()).size(), (plat::Size { 40, 20 }));
    // The normal picture; the key pixel shows the button's background, a pixel one off is drawn.
    EXPECT_EQ(At(10, 10), plat::argb(0, 0, 255));
    EXPECT_EQ(At(1, 1), plat::to_pixel(plat::kColor3DFace));
    EXPECT_EQ(At(2, 1), plat::argb(255, 238, 254));
    // The pictures themselves are untouched.
    EXPECT_EQ(normal->pixels().pixel(1, 1), plat::to_pixel(plat::kPictureKey));
    // The highlight frame over either picture.
    button->m_bHighlight = 1;
    plat::invalidate_rect(button->hwnd(), nullptr, true);
    drv.run();
    EXPECT_EQ(At(0, 0), plat::argb(255, 0, 0));
    EXPECT_EQ(At(39, 10), plat::argb(255, 0, 0));
    EXPECT_EQ(At(10, 10), plat::argb(0, 0, 255));
    drv.move(Screen(10, 10));
    drv.advance(5);
    EXPECT_EQ(button->m_bHot, 1);
    EXPECT_EQ(At(0, 0), plat::argb(255, 0, 0));
    // Setting pictures again lets the old ones go; no pictures fit to 0 x 0.
    std::weak_ptr<const plat::Image> old = normal;
    normal.reset();
    button->SetStateBitmaps(hot, 0, nullptr, 0);
    EXPECT_TRUE(old.expired());
    button->SetStateBitmaps(nullptr, 0, nullptr, 0);
    button->FitToBitmap();
    EXPECT_EQ(plat::get_window_rect(button->hwnd()).size(), (plat::Size { 0, 0 }));
    // Check-box mode is off: SetChecked changes nothing.
    button->SetChecked(1);
    EXPECT_EQ(button->GetChecked(), 0);
}

TEST_F(ButtonTest, EveryPixelButTheKeyIsDrawnOpaque)
{
    // Pictures without a key pixel (every menu picture) are drawn as they are; a pixel that is
    // partly transparent (a PNG) is drawn opaque like any other, so that only key pixels show the
    // button's background.
    struct Case {
        const char* what;
        bool key;
    } cases[] = { { "no key pixel", false }, { "with a key pixel", true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::Surface s(40, 20, plat::argb(0, 128, 0));
        s.set_pixel(2, 2, 0x80FF0000u);
        if (c.key)
            s.set_pixel(1, 1, plat::to_pixel(plat::kPictureKey));
        auto picture = std::make_shared<plat::Image>(std::move(s));
        button->SetStateBitmaps(picture, 0, picture, 0);
        drv.run();
        EXPECT_EQ(At(10, 10), plat::argb(0, 128, 0));
        EXPECT_EQ(At(2, 2), plat::argb(255, 0, 0));
        EXPECT_EQ(At(1, 1), c.key ? plat::to_pixel(plat::kColor3DFace) : plat::argb(0, 128, 0));
        EXPECT_EQ(picture->pixels().pixel(2, 2), 0x80FF0000u);
    }
}

TEST_F(ButtonTest, HoverLeaveAndClicks)
{
    drv.move(Screen(5, 5));
    drv.advance(1);
    drv.move(Screen(6, 6));
    drv.advance(50);
    EXPECT_EQ(g_calls, (std::vector<std::string> { "hover" }));
    EXPECT_EQ(At(10, 10), plat::argb(255, 0, 0)) << "the hot picture";
    drv.move(Screen(100, 100));
    EXPECT_EQ(g_calls, (std::vector<std::string> { "hover", "leave" }));
    EXPECT_EQ(button->m_bHot, 0);
    // A click takes the focus before its callback; a double click is two clicks.
    g_calls.clear();
    drv.click(Screen(5, 5));
    drv.double_click(Screen(5, 5));
    int clicks = int(std::count(g_calls.begin(), g_calls.end(), "click with focus"));
    EXPECT_EQ(clicks, 3);
    // Entering with the left button held shows no hot picture and calls no hover.
    drv.move(Screen(200, 200));
    g_calls.clear();
    drv.batch([&] {
        drv.press();
        drv.move(Screen(8, 8));
        drv.advance(50);
    });
    EXPECT_EQ(button->m_bHot, 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "hover"), 0);
    drv.release();
}

TEST_F(ButtonTest, RegistersOnlyWithALiveQuestionAndTipTextMakesATooltip)
{
    auto listed = [&](plat::Window* w) {
        return std::find(q->m_arrControls.begin(), q->m_arrControls.end(), w) != q->m_arrControls.end();
    };
    EXPECT_TRUE(listed(button));
    CButtonST member(0);
    EXPECT_FALSE(listed(&member));
    CFrameMgr* live = g_pCurrentQuestion;
    CFrameMgr::SetLiveQuestion(nullptr);
    CButtonST outside;
    CFrameMgr::SetLiveQuestion(live);
    EXPECT_FALSE(listed(&outside));
    button->SetTipText("帮助");
    ASSERT_NE(button->GetToolTip(), nullptr);
    EXPECT_TRUE(button->GetToolTip()->has_tool(button->hwnd(), 1));
    EXPECT_EQ(button->GetToolTip()->max_width(), 400);
}

} // namespace button_test
