/*
 * Creates a visible popup window in the constructor and destroys it in the destructor; in between,
 * the window paints the product name and turns a click into a restore message posted to the main
 * window.
 */
#include "shell/CMinimizedTab.h"

#include "core/Globals.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"
#include "shell/CStudioDlg.h"
#include "shell/ShellMessages.h"
#include "shell/ShellWindowKinds.h"

CMinimizedTab::CMinimizedTab(plat::Hwnd hMain)
    : m_hMain(hMain)
{
    plat::Size s = plat::screen_size();
    plat::CreateParams p(shell_window_kind::kMinimisedTab);
    p.handler = this;
    p.style = plat::WS_POPUP | plat::WS_VISIBLE;
    // Flush with the bottom edge: on a screen 768 high the tab spans y 740 to 768.
    p.rect = plat::Rect::from_xywh(0, s.cy - 28, 160, 28);
    p.text = g_strProductName;
    plat::create_window(p);
}

CMinimizedTab::~CMinimizedTab()
{
    // Done while the object is still a CMinimizedTab, so messages during destruction still reach
    // its window_proc.
    destroy_window();
}

intptr_t CMinimizedTab::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case plat::WM_PAINT: {
        plat::WindowDC wdc = plat::begin_paint(hwnd());
        plat::Rect r = plat::get_client_rect(hwnd());
        wdc->fill_rect(r, CStudioDlg::kFrameColor);
        // Drawn after the fill, which would otherwise cover it.
        wdc->frame_rect(r, plat::rgb(255, 255, 255));
        wdc->set_bk_mode(plat::BkMode::Transparent);
        wdc->set_text_color(plat::rgb(255, 255, 255));
        wdc->set_font(plat::Font::create("宋体", 14));
        wdc->draw_text(g_strProductName, r, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
        return 0;
    }
    case plat::WM_LBUTTONUP:
        // Restoring destroys this tab, so it only asks.
        plat::post_message(m_hMain, plat::WM_SYSCOMMAND, SC_RESTORE, 0);
        return 0;
    default:
        return plat::Window::window_proc(msg, wp, lp);
    }
}
