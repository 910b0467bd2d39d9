#pragma once
// The start-up picture: "img/prepare.bmp" of the page folder, centred on the screen, without a
// caption. It goes at its timer's first tick (750 ms) or at the first key or mouse press, which it
// swallows. A missing or unreadable picture means no splash at all.
#include "platform/image.h"
#include "platform/runtime.h"

#include <cstdint>

class CSplashWnd : public plat::Window {
public:
    static constexpr uintptr_t IDT_SPLASH = 1;
    static constexpr uint32_t kSplashDelay = 750;

    static void EnableSplashScreen(int bEnable);
    // Shows the splash once enabled and when none is up.
    static void ShowSplashScreen(plat::Window* pParent);
    // The application offers every message here first: true when it was a press that removed the splash.
    static bool PreTranslateAppMessage(uint32_t message);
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
