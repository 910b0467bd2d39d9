#pragma once
// The page view of the hint window (dialog item 1034): shows a local page and reads the file again
// on every navigation.
#include "html/page.h"
#include "html/view.h"
#include "platform/runtime/window.h"

#include <memory>
#include <string>

class CWebBrowser2 : public plat::Window {
public:
    static constexpr int kControlId = 1034;

    CWebBrowser2();
    ~CWebBrowser2() override;

    // The window class the dialog template names; registered on first use.
    static void RegisterWindowClass();

    void Navigate(const std::string& strPath);
    const std::string& GetLocationURL() const { return m_strLocation; }
    // How many times it navigated.
    int GetNavigateCount() const { return m_nNavigations; }
    html::Page& GetPage() { return m_page; }

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

private:
    html::Page m_page;
    std::unique_ptr<html::View> m_view;
    std::string m_strLocation;
    int m_nNavigations { 0 };
};
