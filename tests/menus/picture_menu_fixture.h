#pragma once
// A test question whose frame 1 carries a menu of picture buttons that the test builds there, with
// a picture store holding the menu's pictures as solid colours of a size chosen by the test, so a
// screen pixel tells which picture a button shows and sizes tell which picture a window was given.
#include "engine/CBkDialog.h"
#include "engine/CButtonST.h"
#include "engine/engine_fixture.h"
#include "support/gestures.h"

#include <functional>
#include <string>
#include <vector>

namespace enginetest {

// The colours of the item pictures, lit and plain, and of the panes' backgrounds.
constexpr plat::ColorRef kItemHot = plat::rgb(49, 106, 197);
constexpr plat::ColorRef kItemNormal = plat::rgb(230, 230, 230);
constexpr plat::ColorRef kPaneBack = plat::rgb(250, 250, 250);

// Solid JPEGs lose a little on the way; this is close enough to tell the test colours apart.
inline bool Near(plat::Pixel p, plat::ColorRef c) { return qxvtest::near_colour(p, c); }

// Menu is the menu class; s_menu is the one frame 1's set-up built.
template <class Menu>
class PictureMenuTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        s_menu = nullptr;
    }

    static Menu* Provider() { return s_menu; }

    void AddPicture(const std::string& name, plat::Size size, plat::ColorRef c)
    {
        AddSharedPicture(name, qxvtest::cached_solid_jpeg(size.cx, size.cy, c, 95));
    }

    // Opens the question (prepare sees it before it starts) and shows frame 1, which builds the menu.
    void ShowFrame1(int nFrames, std::vector<int> lines = {}, const std::function<void(CFrameMgr*)>& prepare = {})
    {
        WriteFrames(nFrames, std::move(lines));
        ASSERT_TRUE(OpenQuestion());
        if (prepare)
            prepare(q);
        q->StartQuestion();
        drv.run();
        ASSERT_NE(s_menu, nullptr);
        m = s_menu;
    }

    static plat::Point Center(plat::Window* w) { return qxvtest::center_of(w); }
    // Moves onto the button and rests there long enough for its hover.
    void Rest(plat::Window* w) { qxvtest::rest_on(drv, w); }
    void ClickOn(plat::Window* w) { qxvtest::click_on(drv, w); }
    plat::Pixel PixelAt(plat::Window* w) const { return qxvtest::pixel_at_center(w); }

    static inline Menu* s_menu = nullptr;
    Menu* m { nullptr };
};

} // namespace enginetest
