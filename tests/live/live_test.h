#pragma once
// A gtest fixture over a live session: the program started on a desktop of a chosen size.
#include "live_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace live {

class LiveTest : public ::testing::Test {
protected:
    // Starts the program on a width x height desktop (env: more of the program's environment); a
    // desktop that cannot be had fails the test.
    void Start(int width, int height, std::vector<std::string> env = {},
        std::function<void(const std::string& root)> prepare = {})
    {
        session = std::make_unique<Session>(Session::Options { width, height, std::move(env), std::move(prepare) });
        require_session();
    }

    // The same under the window manager wm (openbox, metacity, icewm, xfwm4, fluxbox).
    void StartUnder(const std::string& wm, int width, int height)
    {
        Session::Options options { width, height };
        options.wm = wm;
        session = std::make_unique<Session>(std::move(options));
        require_session();
    }

    // A session that could not be had fails the test and ends it here: an assertion would only
    // leave this function, and the test would go on to use a desktop that is not there.
    void require_session()
    {
        if (session->ok())
            return;
        ADD_FAILURE() << session->error();
        throw std::runtime_error("no live session");
    }

    Desktop& desk() { return session->desktop(); }

    // The first orange pixel in r, of a list page's start button (开始): the button's centre.
    std::optional<std::pair<int, int>> FindOrange(const Rect& r)
    {
        Image img = desk().grab(r);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                Rgb p = img.at(x, y);
                if (p.r > 200 && p.g > 100 && p.g < 200 && p.b < 100)
                    return std::make_pair(r.x + x + 40, r.y + y + 10);
            }
        return std::nullopt;
    }

    // The places a test expects are worked out for a desktop whose whole screen is usable
    // (openbox and metacity as the sessions run them). A window manager with a task bar (icewm)
    // leaves less: the program centres its windows on what is left and fits its full-screen
    // layouts to it, so those places differ by the bar. Such a test is skipped there, this said.
    bool PanelTakesPartOfTheScreen()
    {
        return !(desk().work_area() == Rect { 0, 0, desk().width(), desk().height() });
    }
    static constexpr const char* kPanelSkip = "a task bar takes part of the screen: the program fits its windows to the rest, "
                                              "and the places this test checks are those of a whole usable screen";

    // The splash window takes the size of its picture (pf_blue/img/prepare.bmp of the program folder).
    bool IsSplash(const WindowInfo& w)
    {
        std::ifstream f(session->root() + "/pf_blue/img/prepare.bmp", std::ios::binary);
        unsigned char h[26] {};
        if (!f.read(reinterpret_cast<char*>(h), sizeof h))
            return false;
        auto le32 = [&](int at) { return int(h[at] | h[at + 1] << 8 | h[at + 2] << 16 | unsigned(h[at + 3]) << 24); };
        return w.rect.w == le32(18) && w.rect.h == std::abs(le32(22));
    }

    // The main window: the program's viewable top-level window titled with the product name and at
    // least the main window's width. The bound is wide: a loaded machine (the whole suite running
    // beside) can take many seconds to start the program.
    std::optional<WindowInfo> WaitMainWindow(Clock::duration timeout = std::chrono::seconds(60))
    {
        return session->wait_window(
            [&](const WindowInfo& w) {
                return w.viewable && !w.override_redirect && w.name == "Varnok" && w.rect.w >= 1017;
            },
            timeout);
    }

    // The main window once the start-up is over: the splash, which lies over the main window's
    // middle while it is up, has gone, so the main window is the program's only viewable window;
    // its pixels settled.
    std::optional<WindowInfo> WaitHome()
    {
        auto main = WaitMainWindow();
        if (!main)
            return main;
        bool alone = session->wait_windows([&](const std::vector<WindowInfo>& ws) {
            return std::count_if(ws.begin(), ws.end(), [](const WindowInfo& w) { return w.viewable; }) == 1;
        });
        if (!alone)
            return std::nullopt;
        SettleScreen();
        return main;
    }

    // Waits until the window manager has given the keyboard to the client (a click focuses a window
    // some time after the press; keys typed before go elsewhere).
    bool WaitFocus(XWindow client, Clock::duration timeout = std::chrono::seconds(10))
    {
        auto deadline = Clock::now() + timeout;
        while (desk().input_focus() != client) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(Ms(2));
        }
        return true;
    }

    // Waits until the window w has left the screen: its client is gone or hidden, and so is the
    // frame the window manager drew around it. The frame outlives the client until the window
    // manager has caught up, and a click on the place meanwhile goes to the frame, not to the window
    // under it, as it would for a learner who clicked there while the box's frame still showed.
    bool WaitGone(const WindowInfo& w, Clock::duration timeout = std::chrono::seconds(10))
    {
        return session->wait_windows([&](const std::vector<WindowInfo>& ws) {
            bool client = std::any_of(ws.begin(), ws.end(), [&](const WindowInfo& o) { return o.client == w.client && o.viewable; });
            return !client && (w.frame == w.client || !desk().shown(w.frame));
        }, timeout);
    }

    // Polls the pixels of r until they stop changing for quiet (bounded): the program has painted.
    void Settle(const Rect& r, Ms quiet = Ms(300), Ms timeout = Ms(10000))
    {
        auto deadline = Clock::now() + timeout;
        uint64_t last = desk().grab(r).hash();
        auto since = Clock::now();
        while (Clock::now() < deadline) {
            std::this_thread::sleep_for(Ms(5));
            uint64_t h = desk().grab(r).hash();
            if (h != last) {
                last = h;
                since = Clock::now();
            } else if (Clock::now() - since >= quiet) {
                return;
            }
        }
    }
    // The part of the screen the program's windows lie in: the work area (a task bar's clock and
    // meters change on their own, and would keep the whole screen from ever settling).
    void SettleScreen(Ms quiet = Ms(300)) { Settle(desk().work_area(), quiet); }

    // A click at a point of the main window (window coordinates of its rectangle m).
    void ClickIn(const Rect& m, int x, int y) { desk().click(m.x + x, m.y + y); }

    // The toolbar's buttons after the lessons button, which only a program folder with lesson
    // videos shows (first): its x in the main window without that button, moved one button right
    // when it is there.
    int Toolbar(int x)
    {
        std::error_code ec;
        return std::filesystem::is_directory(session->root() + "/dat/video", ec) ? x + 108 : x;
    }

    // The home page's toolbar, then the paper list, paper 1 and its start: the login page comes.
    // False when paper 1's row did not turn to the selection colour (the start is then not
    // pressed). Coordinates are the pages' places in the main window.
    bool OpenLogin(const Rect& main)
    {
        ClickIn(main, Toolbar(175), 61); // 我要考试
        SettleScreen(Ms(500));
        Rect row { main.x + 300, main.y + 128, 400, 14 };
        uint64_t before = desk().grab(row).hash();
        ClickIn(main, 365, 136); // 试卷1
        if (!session->wait_pixels(row, [&](const Image& img) { return img.hash() != before; }))
            return false;
        ClickIn(main, 730, 615); // 开始
        return true;
    }

    // The login page, and its login: the exam starts.
    void StartExam(const Rect& main)
    {
        EXPECT_TRUE(OpenLogin(main)) << session->report("paper 1 was not selected");
        SettleScreen(Ms(500));
        ClickIn(main, 439, 362); // 登录
    }

    // The same on any screen: the paper list's start button is found by its colour (on a low screen
    // the page lies higher), paper 1 chosen, started and logged in. False, with the reason in
    // `why`, when the list or the selection never showed.
    bool StartExamFindingStart(const Rect& m, std::string& why)
    {
        ClickIn(m, Toolbar(175), 61); // 我要考试
        const Rect buttons { m.x + 254, m.y + m.h - 4 - 120, 759, 116 };
        std::optional<std::pair<int, int>> start;
        if (!session->wait_pixels(buttons, [&](const Image&) { return (start = FindOrange(buttons)).has_value(); })) {
            why = session->report("no paper list, or its start button is not in the window");
            return false;
        }
        SettleScreen();
        Rect row { m.x + 300, m.y + 122, 400, 14 };
        uint64_t before = desk().grab(row).hash();
        ClickIn(m, 365, 129); // 试卷1
        if (!session->wait_pixels(row, [&](const Image& img) { return img.hash() != before; })) {
            why = session->report("paper 1 was not selected");
            return false;
        }
        desk().click(start->first, start->second); // 开始
        SettleScreen(Ms(500));
        ClickIn(m, 438, 368); // 登录
        return true;
    }

    // From the home page, an exam of paper 1: the main window once it has taken the exam layout,
    // or nothing (no home page, or the layout never came).
    std::optional<WindowInfo> StartExamFromHome()
    {
        auto main = WaitHome();
        if (!main)
            return std::nullopt;
        StartExam(main->rect);
        return session->wait_window([](const WindowInfo& w) { return w.viewable && w.rect.w == 816 && w.rect.h == 658; });
    }

    // Starts question n from the exercise list (its row in the list of all questions) and checks
    // by its first step's look (is_it) that it is the one started.
    void StartQuestion(const WindowInfo& window, int n, const std::function<bool()>& is_it)
    {
        const Rect& main = window.rect;
        ClickIn(main, Toolbar(66), 61); // 我要练习
        // The list page is up once its orange start button is drawn.
        Rect start { main.x + 800, main.y + 610, 50, 14 };
        ASSERT_TRUE(session->wait_pixels(start, [](const Image& img) {
            return std::any_of(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) { return p.r > 200 && p.g > 100 && p.g < 200 && p.b < 100; });
        })) << session->report("no exercise list");
        // The start box takes the row to start from, typed right after the click in it with no
        // wait for anything (the keys can reach the program before the click, see click_and_type),
        // into the empty box (the list opens with no row in it), with no key before the digits.
        Rect box { main.x + 708, main.y + 611, 50, 14 };
        // The start box writes its digits in red (its inline style): dark or red pixels are ink.
        auto ink = [](const Image& img) {
            return std::count_if(img.pixels.begin(), img.pixels.end(), [](const Rgb& p) {
                return (p.r < 110 && p.g < 110 && p.b < 110) || (p.r > 150 && p.g < 100 && p.b < 100);
            });
        };
        const std::string digits = std::to_string(n - 1000);
        // The keys go where the keyboard is: the main window, which the click on the toolbar left
        // with it.
        ASSERT_TRUE(WaitFocus(window.client)) << session->report("the main window never got the keyboard");
        std::vector<std::string> keys;
        for (char c : digits)
            keys.push_back(std::string(1, c));
        desk().click_and_type(main.x + 731, main.y + 617, keys);
        ASSERT_TRUE(session->wait_pixels(box, [&](const Image& img) { return ink(img) >= 12 * long(digits.size()); }))
            << session->report("the start box does not show the number typed");
        SettleScreen();
        ASSERT_GE(ink(desk().grab(box)), 12 * long(digits.size())) << session->report("the start box lost the number typed");
        // The question has started once the list's rows have gone (a loaded machine can take
        // longer to load it than any quiet spell of the screen lasts).
        Rect rows { main.x + 440, main.y + 200, 300, 200 };
        uint64_t list = desk().grab(rows).hash();
        ClickIn(main, 826, 617); // 开始
        ASSERT_TRUE(session->wait_pixels(rows, [&](const Image& img) { return img.hash() != list; }, std::chrono::seconds(30)))
            << session->report("question " + std::to_string(n) + " did not start");
        SettleScreen(Ms(500));
        ASSERT_TRUE(is_it()) << session->report("question " + std::to_string(n) + " is not the one started");
    }

    // A decorated window of the program other than the main window (tool windows, message boxes).
    std::optional<WindowInfo> WaitDecorated(const std::function<bool(const WindowInfo&)>& also,
        Clock::duration timeout = std::chrono::seconds(10))
    {
        return session->wait_window(
            [&](const WindowInfo& w) { return w.viewable && !(w.outer == w.rect) && also(w); }, timeout);
    }

    std::unique_ptr<Session> session;
};

} // namespace live
