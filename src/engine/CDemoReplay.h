#pragma once
// The replay of a demonstration: the steps of the live question's ".slide.scr" played as input of
// our own, on the UI thread, on the runtime clock. Each step runs as a timer tick of a hidden
// window that belongs to the player, so everything one step injects or posts is handled before the
// next step runs, nested loops (popup menus, boxes) keep the replay going, and destroying the player
// ends it.
//
//   1. The steps are loaded if the question has none (unknown keywords are reported then).
//   2. WM_DEMO_GOTOFRAME (1, 0) goes to the player.
//   3. The origin is the current frame's client (0, 0) on the screen plus the module's correction
//      ((-1, -6) for this module); without a frame the replay ends at once.
//   4. Step by step, while the question it started on is still the live one:
//        Delay n         wait n ms (a negative n waits 0)
//        MoveTo x,y      the cursor to origin + (x, y)
//        LeftDown        ring, left button down       LeftUp      left button up
//        RightDown       ring, right button down      RightUp     right button up
//        LeftClick       ring, left down, left up
//        LeftDoubleClick ring, left down, left up, 10 ms, left down, left up
//        RightClick      right down, right up (no ring)
//        KeyDown/KeyUp   the key (low bytes of code and scan code)
//        InputFocus      WM_DEMO_SETTEXT with a copy of the text (see TakeText)
//        Goto n          WM_DEMO_GOTOFRAME (n, 0), 0 meaning the next frame
//      The ring is WM_DEMO_CIRCLE 5, 15 and 19 sent to the player 100 ms apart, then, 100 ms later,
//      WM_DEMO_CIRCLE_END. Steps without a wait of their own follow as soon as the queue has run
//      dry (the runtime's shortest timer).
//   5. The ending: every key the replay left down is released (Ctrl, Shift and Alt last, in that
//      order, with scan code 1); 1000 ms later WM_TEST_LOADTM (0, kLoadTmDemoEnded) goes to the
//      player when the live question is an exam question, else WM_EXER_LOADTM (0, kLoadTmDemoEnded).
// A question that is no longer live at a step (or within a step) ends the replay the same way.
// Only one replay runs: a new one cancels the old one without any end message.
#include "platform/base/geometry.h"
#include "platform/runtime/window.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CRecEvent;

class CDemoReplay : public plat::Window {
public:
    static constexpr uint32_t kEndDelay = 1000;
    static constexpr uint32_t kRingStep = 100;
    static constexpr uint32_t kDoubleClickGap = 10;

    // Starts a replay of the live question for the player (its demonstration command has reloaded
    // the question and set m_bDemo). Returns the replay, which lives until it ends or its player goes.
    static CDemoReplay* Start(plat::Window* pPlayer);
    // The running replay, or null.
    static CDemoReplay* Current();
    // Ends the running replay at once, without an end message.
    static void CancelCurrent();

    // The correction added to the frame's screen origin for a module code.
    static plat::Point ModuleCorrection(int nModuleCode);

    // The player's handlers of the replay's messages.
    // WM_DEMO_SETTEXT: the text the message carries (each message's text can be taken once).
    static std::optional<std::string> TakeText(uintptr_t wParam);
    // WM_DEMO_SETTEXT as the players handle it: the text becomes the focused window's text; an edit
    // box gets its caret after the text.
    static void ApplyText(uintptr_t wParam);
    // WM_DEMO_GOTOFRAME as the players handle it.
    static void GotoFrame(uintptr_t wParam);

    plat::Point GetOrigin() const { return m_ptOrigin; }

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    void post_nc_destroy() override;

private:
    struct Action {
        std::function<void()> run;
        uint32_t wait { 0 }; // before whatever comes next
    };

    CDemoReplay() = default;
    ~CDemoReplay() override;
    bool QuestionIsLive() const;
    void Schedule(uint32_t ms);
    void OnTick();
    // Runs actions while they need no wait; schedules the rest.
    void Continue();
    void BeginStep();
    void AppendStep(const CRecEvent& step);
    void AppendRing();
    void Key(int vk, int scan, bool down);
    void BeginEnding();
    void FinishEnding();

    plat::Hwnd m_hPlayer { plat::kNoWindow };
    uint64_t m_nQuestion { 0 }; // the serial of the question the replay runs on
    plat::Point m_ptOrigin {};
    size_t m_nStep { 0 };
    std::deque<Action> m_actions;
    bool m_bCtrl { false };
    bool m_bShift { false };
    bool m_bAlt { false };
    std::vector<std::pair<int, int>> m_keysDown; // other keys pressed and not released: code, scan
    bool m_bEnding { false };
    bool m_bFinished { false };
};

// The demonstration commands' entry: starts the replay for the player; always 0.
int DemoThreadProc(plat::Window* pPlayer);
