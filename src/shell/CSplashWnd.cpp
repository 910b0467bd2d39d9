/*
 * Puts up one start-up picture window and takes it down again. ShowSplashScreen creates the single
 * instance held in s_pSplashWnd, and Create loads the picture before it makes the window. The
 * timer and PreTranslateAppMessage both end in HideSplashScreen, where destroying the window leads
 * through post_nc_destroy to the destructor, which clears the shared pointer. EnableSplashScreen
 * has to come first, because the flag starts at 0.
 */
#include "shell/CSplashWnd.h"

#include "core/Globals.h"
#include "platform/base/files.h"
#include "platform/draw/dc.h"
#include "shell/CStudioDlg.h"
#include "shell/ShellWindowKinds.h"

#include <span>

int CSplashWnd::s_bEnabled = 0;
CSplashWnd* CSplashWnd::s_pSplashWnd = nullptr;

CSplashWnd::~CSplashWnd()
{
    if (s_pSplashWnd == this)
        s_pSplashWnd = nullptr;
}

void CSplashWnd::EnableSplashScreen(int bEnable)
{
    s_bEnabled = bEnable;
}

void CSplashWnd::ShowSplashScreen(plat::Window* pParent)
{
    if (!s_bEnabled || s_pSplashWnd)
        return;
    s_pSplashWnd = new CSplashWnd();
    if (!s_pSplashWnd->Create(pParent)) {
        delete s_pSplashWnd; // clears s_pSplashWnd
        return;
    }
    // Painted at once, since the main window's start-up goes on to load its data right after this
    // call.
    plat::update_window(s_pSplashWnd->hwnd());
}

bool CSplashWnd::Create(plat::Window* pParent)
{
    auto bytes = plat::read_file(Globals::PageFilePath("img/prepare.bmp"), 64u << 20);
    if (!bytes)
        return false;
    auto decoded = plat::decode_bmp(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    if (!decoded)
        return false;
    m_bmpSplash = decoded.image;
    plat::Size size = m_bmpSplash->size();
    plat::Size screen = plat::screen_size();
    plat::CreateParams p(shell_window_kind::kSplash);
    p.handler = this;
    p.parent = pParent ? pParent->hwnd() : plat::kNoWindow;
    p.style = plat::WS_POPUP | plat::WS_VISIBLE;
    // Above the main window, which may show while the splash is still up.
    p.ex_style = plat::WS_EX_TOPMOST;
    p.role = plat::WindowRole::Splash;
    // On a 1920 x 1080 screen a 400 x 300 picture lands at (760, 390); a picture larger than the
    // screen gets a negative origin.
    p.rect = plat::Rect::from_xywh((screen.cx - size.cx) / 2, (screen.cy - size.cy) / 2, size.cx, size.cy);
    if (!plat::create_window(p))
        return false;
    plat::set_timer(hwnd(), IDT_SPLASH, kSplashDelay);
    return true;
}

bool CSplashWnd::PreTranslateAppMessage(uint32_t message, plat::Hwnd target)
{
    if (!s_pSplashWnd)
        return false;
    // Read before the hide, which deletes the object that supplies this handle.
    const plat::Hwnd splash = s_pSplashWnd->hwnd();
    switch (message) {
    case plat::WM_KEYDOWN:
    case plat::WM_SYSKEYDOWN:
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_MBUTTONDOWN: {
        // What the learner aimed at a window that is on the screen beside the splash is theirs.
        bool elsewhere = target && plat::is_window(target) && plat::is_window_visible(target)
            && plat::get_top_level(target) != splash;
        HideSplashScreen();
        return !elsewhere;
    }
    default:
        return false;
    }
}

void CSplashWnd::HideSplashScreen()
{
    // Kept now because the destruction below resets s_pSplashWnd.
    bool shown = s_pSplashWnd != nullptr;
    if (s_pSplashWnd)
        s_pSplashWnd->destroy_window(); // the object deletes itself
    // The splash leaves the screen now, at the press that hid it, not once the start-up's queued
    // work is done; what lay under it is painted next.
    if (shown)
        plat::present_now();
    if (CStudioDlg* main = AfxGetMainWnd(); main && main->hwnd()) {
        plat::invalidate_rect(main->hwnd(), nullptr, true);
        plat::update_window(main->hwnd());
        if (shown)
            plat::present_now();
    }
}

intptr_t CSplashWnd::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case plat::WM_PAINT: {
        plat::WindowDC wdc = plat::begin_paint(hwnd());
        if (m_bmpSplash)
            wdc->draw_image(*m_bmpSplash, { 0, 0 });
        return 0;
    }
    case plat::WM_ERASEBKGND:
        // Reported as erased: the window has exactly the picture's size, so WM_PAINT covers all of
        // it.
        return 1;
    case plat::WM_TIMER:
        // This object is deleted inside the call, so no member may be used after it.
        HideSplashScreen();
        return 0;
    default:
        return plat::Window::window_proc(msg, wp, lp);
    }
}

void CSplashWnd::post_nc_destroy()
{
    // Requires an object made with new, as ShowSplashScreen does.
    delete this;
}
