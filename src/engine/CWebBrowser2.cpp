#include "engine/CWebBrowser2.h"

#include "platform/files.h"
#include "platform/runtime.h"

namespace {
constexpr size_t kMaxPageBytes = 4u << 20;
}

bool CWebBrowser2::Create(plat::Hwnd hParent, const plat::Rect& rc, int nID)
{
    plat::CreateParams p;
    p.handler = this;
    p.parent = hParent;
    p.style = plat::WS_CHILD | plat::WS_VISIBLE;
    p.rect = rc;
    p.id = nID;
    return plat::create_window(p) != plat::kNoWindow;
}

void CWebBrowser2::Navigate(const std::string& strPath)
{
    m_strLocation = strPath;
    ++m_nNavigations;
    m_strLoaded = plat::read_file(strPath, kMaxPageBytes).value_or(std::string());
    if (hwnd())
        plat::invalidate_rect(hwnd(), nullptr, true);
}

intptr_t CWebBrowser2::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    return plat::Window::window_proc(msg, wparam, lparam);
}
