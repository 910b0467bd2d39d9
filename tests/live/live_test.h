#pragma once
// A gtest fixture over a live session: the program started on a desktop of a chosen size.
#include "live_session.h"

#include <gtest/gtest.h>

namespace live {

class LiveTest : public ::testing::Test {
protected:
    // Starts the program on a width x height desktop; a desktop that cannot be had fails the test.
    void Start(int width, int height)
    {
        session = std::make_unique<Session>(Session::Options { width, height });
        ASSERT_TRUE(session->ok()) << session->error();
    }

    Desktop& desk() { return session->desktop(); }

    // The main window: the program's viewable top-level window titled with the product name and at
    // least the main window's width.
    std::optional<WindowInfo> WaitMainWindow(Clock::duration timeout = std::chrono::seconds(15))
    {
        return session->wait_window(
            [&](const WindowInfo& w) {
                return w.viewable && !w.override_redirect && w.name == "Varnok" && w.rect.w >= 1017;
            },
            timeout);
    }

    std::unique_ptr<Session> session;
};

} // namespace live
