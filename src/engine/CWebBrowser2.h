#pragma once
// The page view of the hint window (dialog item 1034): a child window that shows a local page and
// reloads it from the file on every navigation.
#include "platform/geometry.h"
#include "platform/window.h"

#include <string>

class CWebBrowser2 : public plat::Window {
public:
    static constexpr int kControlId = 1034;

    CWebBrowser2() = default;
    ~CWebBrowser2() override = default;

    // A visible child of the parent over the given client rectangle.
    bool Create(plat::Hwnd hParent, const plat::Rect& rc, int nID = kControlId);
    // Loads the page file anew (a later change of the file shows on the next navigation).
    void Navigate(const std::string& strPath);
    const std::string& GetLocationURL() const { return m_strLocation; }
    // How many times it navigated, for the hint window's users and tests.
    int GetNavigateCount() const { return m_nNavigations; }
    // The page's bytes as last loaded (GBK).
    const std::string& GetLoadedBytes() const { return m_strLoaded; }

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

private:
    std::string m_strLocation;
    std::string m_strLoaded;
    int m_nNavigations { 0 };
};
