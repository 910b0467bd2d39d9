#pragma once
// The engine's private messages and timer ids, with the values the players and the question
// classes agree on.
#include "platform/base/winapi.h"

#include <cstdint>

constexpr uint32_t WM_TEST_LOADTM = plat::WM_USER + 1002;     // 0x7EA, to the exam player
constexpr uint32_t WM_EXER_LOADTM = plat::WM_USER + 1003;     // 0x7EB, to the exercise player
// What the two load messages carry. wParam: the entry to play (1-based), or for the exam player
// kLoadTmCloseOnly: record and close the live question and play nothing (the exam's hand-in);
// kLoadTmNoEntry asks the exercise player to move on when it does so by itself (a question's last
// frame was reached), and the exam player to do nothing. lParam: kLoadTmDemoEnded when a
// demonstration has ended (the player plays its current entry again, wParam unused), else 0.
constexpr uintptr_t kLoadTmNoEntry = 0;
constexpr uintptr_t kLoadTmCloseOnly = 1000;
constexpr intptr_t kLoadTmDemoEnded = 1;
constexpr uint32_t WM_DEMO_GOTOFRAME = plat::WM_USER + 1006;  // 0x7EE, wParam frame or 0 for next
constexpr uint32_t WM_DEMO_SETTEXT = plat::WM_USER + 1007;    // 0x7EF, wParam the number of a text (CDemoReplay::TakeText)
constexpr uint32_t WM_DEMO_CIRCLE = plat::WM_USER + 1008;     // 0x7F0, wParam the ring radius
constexpr uint32_t WM_DEMO_CIRCLE_END = plat::WM_USER + 1009; // 0x7F1

constexpr uintptr_t IDT_BLINK = 100;         // the hint's blink timer, 800 ms
constexpr uint32_t kBlinkPeriod = 800;
constexpr uintptr_t IDT_CLICK_DELAY = 102;   // the frame's delayed single click
