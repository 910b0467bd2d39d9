/*
 * Connects a page and its view to a window: Navigate loads the page and asks for a repaint, and
 * WM_PAINT draws the view into the window's surface.
 */
#include "engine/CWebBrowser2.h"

#include "platform/controls/dialog_templates.h"
#include "platform/draw/dc.h"
#include "platform/runtime/runtime.h"

CWebBrowser2::CWebBrowser2()
    : m_view(std::make_unique<html::View>(m_page))
{
}

CWebBrowser2::~CWebBrowser2()
{
    // Done while the page and view still exist, since destroying the window can send messages to
    // window_proc.
    destroy_window();
}

void CWebBrowser2::RegisterWindowClass()
{
    if (!plat::find_class(plat::kWebBrowserClass))
        plat::register_class({ plat::kWebBrowserClass, 0, plat::Cursor::Arrow, plat::kColorWindow, false });
}

void CWebBrowser2::Navigate(const std::string& strPath)
{
    m_strLocation = strPath;
    ++m_nNavigations;
    m_page.navigate(strPath);
    // Before the window exists, loading the page is enough; its first paint will show it.
    if (hwnd())
        plat::invalidate_rect(hwnd(), nullptr, true);
}

intptr_t CWebBrowser2::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    switch (msg) {
    case plat::WM_SIZE:
        m_view->set_size({ plat::get_x_lparam(lparam), plat::get_y_lparam(lparam) });
        plat::invalidate_rect(hwnd(), nullptr, true);
        return 0;
    case plat::WM_PAINT: {
        plat::WindowDC wdc = plat::begin_paint(hwnd());
        // Taken again at each paint, so the view fits even if no WM_SIZE came first.
        m_view->set_size(plat::get_client_rect(hwnd()).size());
        if (plat::Surface* target = wdc->surface())
            m_view->draw(*target, wdc->origin());
        return 0;
    }
    default:
        return plat::Window::window_proc(msg, wparam, lparam);
    }
}
