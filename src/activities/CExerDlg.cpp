#include "activities/CExerDlg.h"

#include "activities/ActivityPanes.h"
#include "activities/CExerPlayDlg.h"
#include "core/CTM.h"
#include "core/CZSD.h"
#include "core/FailureText.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "platform/base/profile.h"
#include "platform/controls/msgbox.h"
#include "shell/CHtmlDlg.h"
#include "shell/CHtmlPopupDlg.h"
#include "shell/CPageFile.h"
#include "shell/CStudioDlg.h"
#include "shell/PageText.h"
#include "shell/ShellTemplates.h"

#include <mutex>

namespace {

constexpr const char* kEmptySet = "当前习题集为空，请重新选择！";
constexpr const char* kNoPoint = "知识点为空!";

// Both copies of a picture button: .jpg for old browsers, .png for the others.
std::string ExerImageButton(const char* cls, const char* id, const char* stem, const char* ext, const char* alt,
    const char* style)
{
    std::string s = "<input type=\"image\" class=\"";
    s += cls;
    s += "\" id=\"";
    s += id;
    s += "\"";
    s += style;
    s += " src=\"img/";
    s += stem;
    s += "_out";
    s += ext;
    s += "\" onMouseMove=\"this.src='img/";
    s += stem;
    s += "_in";
    s += ext;
    s += "'\" onMouseOut=\"this.src='img/";
    s += stem;
    s += "_out";
    s += ext;
    s += "'\" alt=\"";
    s += alt;
    s += "\">";
    return s;
}

std::string ExerciseRow(const CTM& tm)
{
    std::string desc = HtmlEscape(tm.m_pZSD->m_strDesc);
    std::string no = std::to_string(tm.m_nTmId);
    std::string icon = "&nbsp;";
    // Finished rows keep their own spelling of the link id and their extra cell end; browsers
    // ignore the stray end tag.
    bool finished = tm.m_nStatus == 2 || tm.m_nStatus == 1;
    if (tm.m_nStatus == 2)
        icon = "<img src=\"img/img_r.png\"  alt = \"完成，所有方法已操作\">";
    else if (tm.m_nStatus == 1)
        icon = "<img src=\"img/img_hr.png\" alt = \"完成，但该题有多种方法，部分方法未操作\">";
    else if (tm.m_nStatus == -1)
        icon = "<img src=\"img/img_w.png\"  alt = \"未正确完成\">";
    std::string linkAttr = finished ? "id = \"" + no + "\"" : "ID=\"" + no + "\"";
    const char* tail = finished ? "</td></td></tr>" : "</td></tr>";
    return "<tr class=\"row\" id = \"" + no + "\"><th  align=\"center\" width=\"50\" class=\"spec\">" + icon
        + "</th><td align=\"center\" width=\"50\">" + HtmlEscape(tm.m_strNumber)
        + "</td><td align=\"center\" width=\"100\"><SPAN TITLE=\"" + desc + "\">" + HtmlEscape(tm.m_strZsdDesc)
        + "</SPAN></td><td align=\"left\" width=\"450\"><a class=\"row\" " + linkAttr + "/>"
        + RequirementToHtml(tm.m_strTmDesc) + "</a>" + tail + "\r\n";
}

} // namespace

CExerDlg::CExerDlg([[maybe_unused]] plat::Window* pParent)
    : CDHtmlDialog(IDD_EXER_DIALOG, 110)
{
    m_bFlatScroll = 1;
    m_bPageKeepsEnterEsc = true;
    html::EventMap& ev = GetEvents();
    ev.on_click_id("ButtonSearch", [this](const html::Click& c) { OnButtonSearch(&c.element); });
    ev.on_click_id("btnHelp", [this](const html::Click& c) { OnHelpPage(&c.element); });
    ev.on_click_id("btnStart", [this](const html::Click& c) { OnStartExercise(&c.element); });
    // Enter in the start box starts, as the start button does.
    GetBrowser().SetFieldButton("seq", "btnStart");
    ev.on_click_class("filterrb", [this](const html::Click& c) { OnFilter(&c.element); });
}

CExerDlg::~CExerDlg() = default;

// No list yet: the toolbar button and the chapter links build it as they show the pane.
int CExerDlg::OnInitDialog()
{
    return 1;
}

void CExerDlg::DoDataExchange(html::Exchange& dx)
{
    dx.radio("filter", m_nFilter);
    dx.text("match", m_strMatch);
    dx.text("seq", m_strSeq);
}

bool CExerDlg::IsListed(const CTM& tm, int nChapter, const std::string& strMatch, int nFilter)
{
    if (nChapter != 0 && tm.m_nZjId != nChapter)
        return false;
    int number = strMatch.empty() ? 0 : plat::parse_int_prefix(strMatch, 0);
    if (number != 0) {
        if (tm.m_nTmId != number)
            return false;
    } else if (tm.m_strTmDesc.find(strMatch) == std::string::npos) {
        return false;
    }
    switch (nFilter) {
    case 1: return tm.m_nStatus == 0;
    case 2: return tm.m_nStatus == -1;
    case 3: return tm.m_nStatus == 1;
    case 4: return tm.m_nStatus == 2;
    default: return true;
    }
}

std::optional<std::string> CExerDlg::BuildListHtml()
{
    m_arrTM.clear();
    CStudioDlg* mainWnd = AfxGetMainWnd();
    // Without a subject there is nothing to practise.
    bool noSubject = mainWnd && !mainWnd->m_pCurKM;

    std::string page;
    page += ListPageHead();

    page += "<table width=\"730px\" cellpadding=\"0\" cellspacing=\"0\"><tr><td width=\"50%\" align=\"left\" class=\"t1\">过滤";
    static const char* kLabels[] = { "全部", "未做", "未完成", "完成", "掌握" };
    for (int i = 0; i < 5; ++i)
        page += "<input type=\"radio\" class=\"filterrb\" name=\"filter\" id=\"filter\" value=\"" + std::to_string(i)
            + "\">" + kLabels[i];
    page += "&nbsp;&nbsp;关键字<input type=\"text\" id=\"match\" name=\"match\" style=\"width:150px\">&nbsp;";
    page += "<!--[if lte IE 6]>" + ExerImageButton("ButtonReview", "ButtonSearch", "btn_search", ".png", "查找题目", "")
        + "<![endif]-->";
    page += "<!--[if gte IE 7]>" + ExerImageButton("ButtonReview", "ButtonSearch", "btn_search", ".png", "查找题目", "")
        + "<![endif]-->";
    page += "</TD></TR></TABLE>\r\n";

    page += "<div style=\"overflow-y:auto; height:" + std::to_string(mainWnd ? mainWnd->PageHeight(470) : 470) + "px;\">\r\n";
    page += "<table id=\"tmtable\" width=\"730px\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
    page += "<tr><th width=\"50\" class=\"thl\">状态</th><th width=\"50\">编号</th><th width=\"100\">知识点</th>"
            "<th width=\"450\">题目要求</th></tr>\r\n";
    for (CTM* tm : g_questionList) {
        if (noSubject)
            break;
        if (!tm || !IsListed(*tm, m_nChapter, m_strMatch, m_nFilter))
            continue;
        if (!tm->m_pZSD) {
            // A list that stops halfway would start questions the page never showed.
            m_arrTM.clear();
            return std::nullopt;
        }
        page += ExerciseRow(*tm);
        m_arrTM.push_back(tm);
    }
    page += "</table></div>\r\n";

    page += "<table width=\"730px\" cellpadding=\"0\" cellspacing=\"0\"><tr><td align=\"right\" valign=\"middle\" "
            "class=\"t2\" width=\"630\">从第<input type=\"text\" id=\"seq\" name=\"seq\" "
            "style=\"width:50px;color:red\" value=\"1\">题";
    for (const char* ext : { ".jpg", ".png" }) {
        page += std::string(ext[1] == 'j' ? "<!--[if lte IE 6]>" : "<!--[if gte IE 7]>") + "\r\n";
        page += ExerImageButton("btnStart", "btnStart", "btn_start", ext, "开始练习", " style=\"margin-top:3px\"")
            + "&nbsp;";
        page += ExerImageButton("btnHelp", "btnHelp", "btn_czsm", ext, "软件使用说明", "") + "&nbsp;</td>\r\n";
        page += "<![endif]-->\r\n";
    }
    page += "</tr></table>\r\n";
    page += RowSelectionScript("tmtable", true);
    page += "</body></html>\r\n";
    return page;
}

void CExerDlg::BuildListPage(int nChapter)
{
    m_nStart = -1;
    m_strSeq.clear();
    // The values come from the list page shown before; the blank page of the first build holds
    // none, so the members keep what they have (filter 0 rather than "no button checked").
    if (!GetPage().document().radio_group("filter").empty())
        UpdateData(true);
    m_arrTM.clear();
    m_nChapter = nChapter;
    std::string match = m_strMatch;

    // The text is made before the file is touched, so a list that cannot be made leaves the page
    // shown before as it was, on screen and on disk.
    std::optional<std::string> text = BuildListHtml();
    if (!text) {
        plat::message_box(hwnd(), kNoPoint);
        return;
    }
    CPageFile file(ProgramFolder::GeneratedFilePath(".exer.htm"));
    if (!file.IsOpen()) {
        m_arrTM.clear();
        plat::message_box(hwnd(), FailureText::FileFailed(file.GetPath(), file.GetError()));
        return;
    }
    file.Write(*text);
    if (!file.Close()) {
        // A page that could not be written is not shown, and nothing of it can be started.
        m_arrTM.clear();
        plat::message_box(hwnd(), FailureText::FileFailed(file.GetPath(), file.GetError()));
        return;
    }
    Navigate(file.GetPath());
    m_strMatch = match;
    UpdateData(false);
}

int CExerDlg::OnFilter(html::Element*)
{
    BuildListPage(m_nChapter);
    return 0;
}

int CExerDlg::OnButtonSearch(html::Element*)
{
    BuildListPage(m_nChapter);
    return 0;
}

int CExerDlg::OnStartExercise(html::Element*)
{
    UpdateData(true);
    {
        std::lock_guard lock(g_csExerStart);
        if (g_bExerStarting)
            return 0;
        g_bExerStarting = 1;
    }
    CStudioDlg* main = AfxGetMainWnd();
    CExerPlayDlg* player = main ? main->m_pExerPlayDlg : nullptr;
    if (!player) {
        std::lock_guard lock(g_csExerStart);
        g_bExerStarting = 0;
        return 0;
    }
    player->ClearQuestions();
    for (CTM* tm : m_arrTM)
        player->AddQuestion(tm);
    if (player->m_arrTM.empty()) {
        plat::message_box(hwnd(), kEmptySet);
        std::lock_guard lock(g_csExerStart);
        g_bExerStarting = 0;
        return 0;
    }
    if (main->IsLowScreen())
        main->EnterFullScreenLayout();
    if (!m_strSeq.empty())
        m_nStart = plat::parse_int_prefix(m_strSeq, 0);
    int size = int(player->m_arrTM.size());
    player->m_nReturnPage = 0;
    if (!player->LoadQuestion(m_nStart >= 1 && m_nStart <= size ? m_nStart : 1))
        return 1; // it could not be opened: its box said so, and the list is back
    ShowPlayerPane(*main, *player);
    return 1;
}

int CExerDlg::OnHelpPage(html::Element*)
{
    ShowHelpPopup(*this, "help_exer.htm");
    return 0;
}
