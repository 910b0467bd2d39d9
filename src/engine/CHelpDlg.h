#pragma once
// The hint window of one frame: a popup next to the frame that shows the frame's hint lines, each
// followed by a tick once its method has been used. When it is created it writes the lines as the
// page ".help<frame>.htm" (GBK) into the page folder and shows it; the page is written once per
// window, so a method used later gets its tick when the question is built again.
#include "engine/CBkDialog.h"
#include "engine/CWebBrowser2.h"

#include <string>

class CFrameInfo;

class CHelpDlg : public CBkDialog {
public:
    static constexpr int kTemplate = 135;
    // Height of one hint line and the rest of the window when the script gives no size.
    static constexpr int kLineHeight = 17;
    static constexpr int kExtraHeight = 25;
    static constexpr int kExtraWidth = 30;
    // A control the template does not have; its change notification would mark the question.
    static constexpr int kChangeControl = 1111;

    CHelpDlg(CFrameInfo* pFrameInfo, plat::Window* pParent);
    ~CHelpDlg() override;

    int OnInitDialog() override;
    // Writes the page, shows it, sizes the window and places it next to its frame. Once per window.
    void WriteHelpPage();
    // Shows the page again (re-reading the file).
    void Navigate(const std::string& strPath);

    // The page of a frame's hint lines (UTF-8; written to the file in GBK).
    static std::string BuildHelpPage(const CFrameInfo& info);
    // The width that fits the widest line in the page font (16 px 楷体), plus the margins.
    static int MeasureHintWidth(const CFrameInfo& info);

    CWebBrowser2 m_wndBrowser;
    CFrameInfo* m_pFrameInfo { nullptr };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    bool PreTranslateMessage(plat::Message& msg) override;

private:
    bool m_bPageWritten { false };
};
