/*
 * Builds one frame's hint lines into an HTML page, writes it to a file and shows it in a browser
 * control that fills a popup dialog. OnInitDialog starts the work through WriteHelpPage, which
 * gets the text from BuildHelpPage, converts it from UTF-8 to GBK, navigates to the file, and then
 * sizes and places the window. The frame info supplies the lines, their used marks, and an
 * optional size and offset. Without a size, MeasureHintWidth and the line count decide it.
 */
#include "engine/CHelpDlg.h"

#include "core/FailureBox.h"
#include "core/FailureText.h"
#include "core/ProgramFolder.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "engine/CFrameMgr.h"
#include "engine/CHelpLine.h"
#include "platform/base/codepage.h"
#include "platform/base/control_codes.h"
#include "platform/base/files.h"
#include "platform/controls/dialog_templates.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kTick = "(<img height = 16px src=\"img/img_r.png\">)";

// The visible text of a line of HTML: tags dropped, the common entities read.
std::string VisibleText(std::string_view html)
{
    std::string out;
    for (size_t i = 0; i < html.size();) {
        char c = html[i];
        if (c == '<') {
            // A '<' with no '>' after it ends the text: the rest of the line is dropped, so its
            // width is not counted.
            size_t close = html.find('>', i);
            if (close == std::string_view::npos)
                break;
            i = close + 1;
            continue;
        }
        if (c == '&') {
            // Replaced text is not scanned again, so "&amp;lt;" gives "&lt;". An '&' that starts
            // none of these names is kept as an ordinary character.
            static const std::pair<std::string_view, std::string_view> kEntities[] = {
                { "&nbsp;", " " }, { "&lt;", "<" }, { "&gt;", ">" }, { "&amp;", "&" }, { "&quot;", "\"" },
            };
            bool matched = false;
            for (auto& [name, text] : kEntities)
                if (html.substr(i, name.size()) == name) {
                    out += text;
                    i += name.size();
                    matched = true;
                    break;
                }
            if (matched)
                continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

CHelpDlg::CHelpDlg(CFrameInfo* pFrameInfo, plat::Window* pParent)
    : CBkDialog(kTemplate, pParent)
    , m_pFrameInfo(pFrameInfo)
{
    CWebBrowser2::RegisterWindowClass();
    bind_control(plat::IDC_HINT_BROWSER, m_wndBrowser);
}

CHelpDlg::~CHelpDlg()
{
    // The page view is a member: its window goes while the object is still whole.
    destroy_window();
}

int CHelpDlg::OnInitDialog()
{
    CBkDialog::OnInitDialog();
    WriteHelpPage();
    return 1;
}

// Line text goes in unescaped, so tags in a hint line act as markup; MeasureHintWidth strips them
// again to measure what is seen.
std::string CHelpDlg::BuildHelpPage(const CFrameInfo& info)
{
    std::string page = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head></head>";
    page += "<style>.fixedtd{color:#FF0000;position:relative;"
            "top:expression(this.offsetParent.scrollTop);z-index:1;}</style>";
    page += "<body color=white leftmargin=5 rightmargin=5 topmargin=5 style=\"background-color:lightgrey;"
            "font-size:12.0pt;color:red;font-family:楷体;overflow:hidden;border:none\">";
    // Each piece was formatted into a 1023-byte buffer; ours has no limit, so long lines stay whole.
    for (const CHelpLine* line : info.m_helpInfo.m_arrLines) {
        page += line->m_strText;
        if (line->m_bUsed)
            page += kTick;
        page += "<BR>";
    }
    page += "</body></html>";
    return page;
}

int CHelpDlg::MeasureHintWidth(const CFrameInfo& info)
{
    // The negative height asks for 16-pixel characters, which matches the page's 12pt at 96 dpi.
    plat::FontRef font = plat::Font::create("楷体", -16);
    int widest = 0;
    for (const CHelpLine* line : info.m_helpInfo.m_arrLines) {
        int w = font ? font->measure(VisibleText(line->m_strText)) : 0;
        // A used line also needs room for the tick: the 16 px picture and its two parentheses. If
        // the text measures 100 and "()" 16, the line takes 132, and the window 162 with the
        // margin.
        if (line->m_bUsed)
            w += 16 + (font ? font->measure("()") : 0);
        widest = std::max(widest, w);
    }
    return widest + kExtraWidth;
}

void CHelpDlg::WriteHelpPage()
{
    if (m_bPageWritten || !m_pFrameInfo)
        return;
    // Set before the work is tried, so a second call does nothing even when there were no lines or
    // the write failed.
    m_bPageWritten = true;
    const CHelpInfo& help = m_pFrameInfo->m_helpInfo;
    if (help.m_arrLines.empty())
        return;
    char name[32];
    std::snprintf(name, sizeof name, ".help%d.htm", m_pFrameInfo->m_nFrame);
    std::string path = ProgramFolder::WorkFilePath(name);
    std::string bytes = plat::utf8_to_gbk(BuildHelpPage(*m_pFrameInfo));
    bool written = plat::write_file(path, bytes);
    // Kept at once, because later calls may overwrite errno before the message is built.
    int err = errno;
    if (!written && ProgramFolder::MoveFilesAfterFailure(path, err)) {
        // The folder may have changed with the move, so the path is asked for again; Navigate
        // below must get the path that was really written.
        path = ProgramFolder::WorkFilePath(name);
        written = plat::write_file(path, bytes);
        err = errno;
    }
    if (!written) {
        // Every frame's hint page goes to the same folder and fails the same way: said once.
        FailureBox::SayOnce("create hint page", FailureText::FileFailed(path, err),
            "cannot write " + path + " (" + std::strerror(err) + ")");
        return;
    }
    Navigate(path);

    int cx, cy;
    // Both values must be positive: a width of 300 with a height of 0 is ignored and both are
    // computed. Three lines then give a height of 17 * 3 + 25 = 76.
    if (help.m_nWidth > 0 && help.m_nHeight > 0) {
        cx = help.m_nWidth;
        cy = help.m_nHeight;
    } else {
        cx = MeasureHintWidth(*m_pFrameInfo);
        cy = kLineHeight * int(help.m_arrLines.size()) + kExtraHeight;
    }
    plat::set_window_pos(hwnd(), plat::HWND_TOP, 0, 0, cx, cy,
        plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    // The resize above leaves the position alone; the offset is applied here, whichever way the
    // size was found.
    if (CFrame* pFrame = m_pFrameInfo->m_pFrame)
        pFrame->AddPopupRelative(this, help.m_nX, help.m_nY);
}

void CHelpDlg::Navigate(const std::string& strPath)
{
    m_wndBrowser.Navigate(strPath);
}

intptr_t CHelpDlg::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    if (msg == plat::WM_COMMAND && plat::lo_word(wparam) == kChangeControl && plat::hi_word(wparam) == plat::EN_CHANGE) {
        CFrame* pFrame = m_pFrameInfo ? m_pFrameInfo->m_pFrame : nullptr;
        if (pFrame && pFrame->m_pFrameMgr)
            pFrame->m_pFrameMgr->m_bHintEdited = 1;
        return 0;
    }
    intptr_t result = CBkDialog::window_proc(msg, wparam, lparam);
    // The base class handles the message first, then the browser is stretched over the new client
    // area. A size message can come before the browser has a window, hence the check.
    if (msg == plat::WM_SIZE && m_wndBrowser.hwnd()) {
        plat::Rect rc = plat::get_client_rect(hwnd());
        plat::set_window_pos(m_wndBrowser.hwnd(), plat::HWND_TOP, 0, 0, rc.width(), rc.height(),
            plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    }
    return result;
}

bool CHelpDlg::PreTranslateMessage(plat::Message& msg)
{
    return RouteKeys(msg, true);
}
