#pragma once
// The study shell's private window messages.
#include "platform/base/winapi.h"

#include <cstdint>

constexpr uint32_t WM_UPDATE_ERROR = plat::WM_USER + 100;  // 0x464, from the manual update check
constexpr uint32_t WM_UPDATE_RESULT = plat::WM_USER + 101; // 0x465, from the update checks
// Another instance asked this one to show itself and come to the front.
constexpr uint32_t WM_SHOW_AND_RAISE = plat::WM_APP + 0x210;
// The program was told to stop (a signal): a running exam is handed in, then the window closes.
constexpr uint32_t WM_STOP_RUN = plat::WM_APP + 0x211;

constexpr uint32_t SC_MINIMIZE = 0xF020;
constexpr uint32_t SC_RESTORE = 0xF120;
