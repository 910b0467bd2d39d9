#pragma once
// The start-up picture: "img/prepare.bmp" of the page folder, centred on the screen, without a
// caption, above the program's other windows. It goes at its timer's first tick (750 ms) or at the
// first key or mouse press. A press on the splash itself (or a key or press that no other visible
// window would take) is swallowed; one aimed at another visible window (the main window, which may
// show before the tick) still reaches it. A missing or unreadable picture means no splash at all.
#include "platform/draw/image.h"
#include "platform/runtime/runtime.h"

#include <cstdint>

class CSplashWnd : public plat::Window {
public:
    static constexpr uintptr_t IDT_SPLASH = 1;
    static constexpr uint32_t kSplashDelay = 750;

    static void EnableSplashScreen(int bEnable);
    // Shows the splash once enabled and when none is up.
    static void ShowSplashScreen(plat::Window* pParent);
    // The application offers every message here first (target: the window it goes to). True when
    // it was a press that removed the splash and goes no further.
    static bool PreTranslateAppMessage(uint32_t message, plat::Hwnd target);
    static void HideSplashScreen();

    static int s_bEnabled;
    static CSplashWnd* s_pSplashWnd;

    bool Create(plat::Window* pParent);
    plat::ImageRef m_bmpSplash;

protected:
    CSplashWnd() = default;
    ~CSplashWnd() override;
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    void post_nc_destroy() override;
};
