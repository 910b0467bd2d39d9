/*
 * Builds the HTML list of one chapter's videos, shows it in the browser pane and turns the start
 * button into a running play list. The page is made at the first showing, or earlier when a caller
 * asks for a chapter; m_nChapter keeps that choice, so the play list is filled by the same filter
 * as the rows on screen. A start reads the section box into m_strSeq, refills the player, starts
 * the chosen position and then shows the player's pane. The videos are borrowed from the current
 * subject.
 */
#include "activities/CVideoDlg.h"

#include "activities/ActivityPanes.h"
#include "activities/CVideoPlayDlg.h"
#include "core/CKM.h"
#include "core/CVideo.h"
#include "core/FailureText.h"
#include "core/ProgramFolder.h"
#include "platform/base/profile.h"
#include "platform/base/winapi.h"
#include "platform/controls/dialog.h"
#include "platform/controls/msgbox.h"
#include "shell/CHtmlDlg.h"
#include "shell/CHtmlPopupDlg.h"
#include "shell/CPageFile.h"
#include "shell/CStudioDlg.h"
#include "shell/PageText.h"

#include <cstdio>
#include <mutex>

namespace {

constexpr const char* kEmptyList = "播放列表为空，请重新选择！";

// Minutes are not folded into hours: 3725 seconds give "62:05". A negative value counts as 0.
std::string MinSec(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

// Status 0 leaves the icon and the listened time blank, 1 gets the icon of a finished section, and
// any other value (the player writes -1) the icon of a partly heard one. Number and description
// are escaped because both are catalogue text that goes straight into the markup.
std::string VideoRow(const CVideo& v)
{
    std::string no = HtmlEscape(CVideoDlg::SectionNumber(v.m_strFileName));
    std::string desc = HtmlEscape(v.m_strDesc);
    if (v.m_nStatus == 0)
        return "<tr class=\"row\"><th  width=\"50\" class=\"spec\">&nbsp;</th><td align=center width=\"64\">" + no
            + "</td><td width=\"380\">" + desc + "</td><td  align=center width=\"64\">" + MinSec(v.m_nLength)
            + "</td><td align=center width=\"64\">&nbsp;</td></tr>\r\n";
    std::string icon = v.m_nStatus == 1
        ? "<img src=\"img/img_r.png\"  alt = \"内容全部学习完成\">"
        : "<img src=\"img/img_hr.png\"   alt = \"仅完成部分内容学习\">";
    return "<tr class=\"row\" ><th  align=\"center\" width=\"50\" class=\"spec\">" + icon
        + "</th><td align=center width=\"64\">" + no + "</td><td width=\"380\">" + desc
        + "</td><td align=center width=\"64\">" + MinSec(v.m_nLength) + "</td><td  width=\"64\">"
        + MinSec(v.m_nEndPos) + "</td></tr>\r\n";
}

// The "_out" picture shows at rest and the "_in" picture under the mouse; inline handlers in the
// page swap them. The id is the one the constructor binds its click handlers to.
std::string VideoImageButton(const char* cls, const char* id, const char* stem, const char* ext, const char* alt)
{
    std::string out = std::string("img/") + stem + "_out" + ext;
    std::string in = std::string("img/") + stem + "_in" + ext;
    return std::string("<input class=\"") + cls + "\" type=\"image\"  style=\"margin-top:3px\"    ID=\"" + id
        + "\"   src=\"" + out + "\" onMouseMove=\"this.src='" + in + "'\" onMouseOut=\"this.src='" + out + "'\" alt=\""
        + alt + "\" />&nbsp;\r\n";
}

} // namespace

// The comma expression registers the pane template before the base class receives the IDD, since
// base initializers run ahead of the constructor body.
CVideoDlg::CVideoDlg([[maybe_unused]] plat::Window* pParent)
    : CDHtmlDialog((RegisterPaneTemplate(IDD), IDD), 108)
{
    m_bFlatScroll = 1;
    m_bPageKeepsEnterEsc = true;
    html::EventMap& ev = GetEvents();
    ev.on_click_id("btnHelp", [this](const html::Click& c) { OnHelpPage(&c.element); });
    ev.on_click_id("btnStart", [this](const html::Click& c) { OnStartVideo(&c.element); });
    // Enter in the start box starts, as the start button does.
    GetBrowser().SetFieldButton("seq", "btnStart");
}

CVideoDlg::~CVideoDlg() = default;

// The list is made when the pane is first shown (its opener shows it as it was last built), so
// the start of the program does not wait for a page the learner may never open.
int CVideoDlg::OnInitDialog()
{
    return 1;
}

// wparam is non-zero when the pane is being shown. m_bListMade keeps a chapter list built earlier
// from being replaced here by the list of all chapters.
intptr_t CVideoDlg::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    if (msg == plat::WM_SHOWWINDOW && wparam && !m_bListMade)
        BuildListPage(0);
    return CDHtmlDialog::window_proc(msg, wparam, lparam);
}

void CVideoDlg::DoDataExchange(html::Exchange& dx)
{
    dx.text("seq", m_strSeq);
}

// In "a.12.avi" the dots are at 1 and 4, so the result is "12". A name with one dot or none gives
// an empty string.
std::string CVideoDlg::SectionNumber(const std::string& strFileName)
{
    size_t first = strFileName.find('.');
    size_t last = strFileName.rfind('.');
    if (first == std::string::npos || first == last)
        return {};
    return strFileName.substr(first + 1, last - first - 1);
}

std::vector<CVideo*> CVideoDlg::ListedVideos(int nChapter) const
{
    std::vector<CVideo*> out;
    CStudioDlg* main = AfxGetMainWnd();
    // Without a subject there is nothing to list.
    CKM* km = main ? main->m_pCurKM : nullptr;
    if (!km)
        return out;
    for (CVideo* v : km->m_arrVideos)
        if (v && (nChapter == 0 || v->m_nZjId == nChapter))
            out.push_back(v);
    return out;
}

std::string CVideoDlg::BuildListHtml(int nChapter) const
{
    CStudioDlg* main = AfxGetMainWnd();
    std::string page;
    page += ListPageHead(true);
    page += std::string("<div style=\"overflow-y:auto; height:") + std::to_string(main ? main->PageHeight(500) : 500) + "px;\">";
    page += "<table id =\"videotable\" width=730px  cellpadding=\"0\" cellspacing=\"0\">\r\n";
    page += "<tr><th align=\"center\" width=\"50\" class=\"thl\">状态</th><th align=\"center\" width=\"64\">编号</th>"
            "<th align=\"center\"width=\"380\">内容</th><th align=\"center\"width=\"64\">时长</th>"
            "<th align=\"center\"width=\"64\">已听</th></tr>\r\n";
    for (const CVideo* v : ListedVideos(nChapter))
        page += VideoRow(*v);
    page += "</table></div>\r\n";
    page += "<TABLE   width=730px cellpadding=\"0\" cellspacing=\"0\" >\r\n";
    page += "<TR width=100% >\r\n";
    page += "<TD ALIGN=\"RIGHT\" VALIGN=\"CENTER\"  class=\"t2\" width=630px >从第<input  "
            "style=\"width:50px;color:red\"  value = \"1\" type=\"text\" id=\"seq\" name=\"seq\">节";
    // The same two buttons are written twice inside conditional comments, as JPG for IE 6 and
    // older and as PNG for IE 7 and newer. The ranges do not overlap, so a browser that honours
    // them sees each id once.
    page += "<!--[if lte IE 6]>\r\n";
    page += VideoImageButton("btnStart", "btnStart", "btn_start", ".jpg", "开始听课");
    page += VideoImageButton("btnHelp", "btnHelp", "btn_czsm", ".jpg", "软件使用说明");
    page += "<![endif]-->\r\n";
    page += "<!--[if gte IE 7]>\r\n";
    page += VideoImageButton("btnStart", "btnStart", "btn_start", ".png", "开始听课");
    page += VideoImageButton("btnHelp", "btnHelp", "btn_czsm", ".png", "软件使用说明");
    page += "<![endif]-->\r\n";
    page += "</TD></TR></TABLE>\r\n";
    page += RowSelectionScript("videotable", true);
    page += "</body></html>";
    return page;
}

int CVideoDlg::BuildListPage(int nChapter)
{
    // One try is enough: a list that cannot be written is said once, not at every showing.
    m_bListMade = true;
    m_nChapter = nChapter;
    std::string text = BuildListHtml(nChapter);
    CPageFile file(ProgramFolder::GeneratedFilePath(".video.htm"));
    if (!file.IsOpen()) {
        plat::message_box(hwnd(), FailureText::FileFailed(file.GetPath(), file.GetError()));
        return -1;
    }
    // Close is checked as well as the opening, because buffered text may fail to reach the disk
    // only then; the browser is sent only to a file that closed well.
    file.Write(text);
    if (!file.Close()) {
        plat::message_box(hwnd(), FailureText::FileFailed(file.GetPath(), file.GetError()));
        return -1;
    }
    Navigate(file.GetPath());
    UpdateData(false);
    return 0;
}

// The number typed is a position in the listed rows, not the value of the number column. With five
// rows "3" starts the third and "9" falls back to the first; an empty box leaves m_nStartSection
// as it was.
int CVideoDlg::StartPlaylist()
{
    CStudioDlg* main = AfxGetMainWnd();
    CVideoPlayDlg* player = main ? main->m_pVideoPlayDlg : nullptr;
    if (!player)
        return 1;
    player->ClearVideos();
    for (CVideo* v : ListedVideos(m_nChapter))
        player->AddVideo(v);
    if (player->m_arrVideo.empty()) {
        plat::message_box(hwnd(), kEmptyList);
        return 1;
    }
    if (!m_strSeq.empty())
        m_nStartSection = plat::parse_int_prefix(m_strSeq, 0);
    int count = int(player->m_arrVideo.size());
    player->PlaySection(m_nStartSection >= 1 && m_nStartSection <= count ? m_nStartSection : 1);
    ShowPlayerPane(*main, *player);
    // The picture takes the focus only while it is visible, so this has to follow the showing of
    // the pane.
    player->FocusPicture();
    plat::update_window(player->hwnd());
    plat::invalidate_rect(player->hwnd(), nullptr, true);
    return 0;
}

int CVideoDlg::OnStartVideo(html::Element*)
{
    UpdateData(true);
    StartPlaylist();
    return 0;
}

int CVideoDlg::OnHelpPage(html::Element*)
{
    ShowHelpPopup(*this, "help_video.htm");
    return 0;
}
