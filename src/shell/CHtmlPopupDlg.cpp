#include "shell/CHtmlPopupDlg.h"

#include "platform/draw/dc.h"
#include "platform/draw/font.h"
#include "platform/runtime/runtime.h"
#include "shell/ShellTemplates.h"

#include <algorithm>

CHtmlPopupDlg::CHtmlPopupDlg(std::string strUrl, int x, int y, [[maybe_unused]] plat::Window* pParent, int bFlatScroll)
    : CDHtmlDialog(IDD_HELP_POPUP, 106)
    , m_strUrl(std::move(strUrl))
    , m_nX(x)
    , m_nY(y)
{
    m_bFlatScroll = bFlatScroll;
}

CHtmlPopupDlg::~CHtmlPopupDlg() = default;

int CHtmlPopupDlg::OnInitDialog()
{
    plat::set_window_pos(hwnd(), 0, m_nX, m_nY, kWidth, kHeight, plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    // It opens over the pane that asked for it, moved up (or left) as far as it takes to lie on
    // the screen with the window manager's frame: on a low screen the pane runs below the screen.
    plat::Rect r = plat::get_window_rect(hwnd());
    plat::Size screen = plat::screen_size();
    int x = std::max(0, std::min(r.left, screen.cx - r.width()));
    int y = std::max(0, std::min(r.top, screen.cy - r.height()));
    if (x != r.left || y != r.top)
        plat::set_window_pos(hwnd(), 0, x, y, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    Navigate("about:blank");
    Navigate(m_strUrl);
    return 0;
}

bool CHtmlPopupDlg::HasOwnCaption() const
{
    // On a desktop the window manager's frame gives the window its caption and close button; the
    // window draws them itself only where nothing frames it.
    if (!hwnd())
        return true;
    return plat::get_window_rect(hwnd()).size() == plat::get_client_rect(hwnd()).size();
}

plat::Rect CHtmlPopupDlg::GetBrowserRect() const
{
    plat::Rect r = hwnd() ? plat::get_client_rect(hwnd()) : plat::Rect {};
    if (HasOwnCaption())
        r.top = std::min(r.bottom, r.top + kCaptionHeight);
    return r;
}

plat::Rect CHtmlPopupDlg::CloseBoxRect() const
{
    int w = hwnd() ? plat::get_client_rect(hwnd()).width() : kWidth;
    return { w - 24, 2, w - 4, 22 };
}

intptr_t CHtmlPopupDlg::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case plat::WM_PAINT: {
        if (!HasOwnCaption())
            break;
        plat::WindowDC wdc = plat::begin_paint(hwnd());
        plat::Rect r = plat::get_client_rect(hwnd());
        plat::Rect caption { 0, 0, r.width(), kCaptionHeight };
        wdc->fill_rect(caption, plat::rgb(8, 90, 192));
        wdc->set_bk_mode(plat::BkMode::Transparent);
        wdc->set_text_color(plat::rgb(255, 255, 255));
        wdc->set_font(plat::Font::create("宋体", 14, 700));
        wdc->draw_text(plat::get_window_text(hwnd()), { 8, 0, r.width() - 30, kCaptionHeight },
            plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE);
        plat::Rect box = CloseBoxRect();
        wdc->fill_rect(box, plat::rgb(200, 60, 40));
        wdc->draw_text("×", box, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
        return 0;
    }
    case plat::WM_LBUTTONUP:
        if (HasOwnCaption() && CloseBoxRect().contains({ plat::get_x_lparam(lp), plat::get_y_lparam(lp) })) {
            end_dialog(plat::IDCANCEL);
            return 0;
        }
        break;
    default:
        break;
    }
    return CDHtmlDialog::window_proc(msg, wp, lp);
}
