/*
 * Builds the list of uncompleted questions as an HTML page and starts the exercise player on it.
 * BuildListPage takes the start number from the old page, has BuildListHtml produce the text and
 * the matching records, writes the file and navigates to it. OnStartReview then copies the records
 * of the page on show, kept in m_arrTM, into the player, so the typed number counts the rows the
 * learner sees. m_arrTM changes only after the new file has been closed without error.
 */
#include "activities/CErrorDlg.h"

#include "activities/ActivityPanes.h"
#include "activities/CExerPlayDlg.h"
#include "core/CTM.h"
#include "core/CZSD.h"
#include "core/FailureText.h"
#include "core/Globals.h"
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

#include <mutex>

namespace {

constexpr const char* kNoQuestion = "错误！没有题目！";


// The id serves as the class too, and `style` must bring its own leading space because it follows
// a closing quote directly. With stem "btn_start" and ext ".png" the button rests on
// img/btn_start_out.png and shows img/btn_start_in.png under the mouse.
std::string ErrorImageButton(const char* id, const char* stem, const char* ext, const char* alt, const char* style)
{
    std::string out = std::string("_out") + ext;
    std::string in = std::string("_in") + ext;
    return std::string("<input type=\"image\" class=\"") + id + "\" id=\"" + id + "\"" + style + " src=\"img/" + stem
        + out + "\" onMouseMove=\"this.src='img/" + stem + in + "'\" onMouseOut=\"this.src='img/" + stem + out
        + "'\" alt=\"" + alt + "\">";
}

// The row and link ids carry m_nTmId, while the number the learner reads is m_strNumber; the two
// need not agree.
std::string ErrorRow(const CTM& tm)
{
    // A record without a knowledge point has no description for the tool tip; it is listed with
    // an empty one.
    std::string desc = tm.m_pZSD ? HtmlEscape(tm.m_pZSD->m_strDesc) : std::string();
    std::string no = std::to_string(tm.m_nTmId);
    return "<tr class=\"row\" id = \"" + no + "\"><th  align=\"center\" width=\"50\" class=\"spec\">"
           "<img src=\"img/img_w.png\"  alt = \"未正确完成\"></th><td align=\"center\" width=\"50\">"
        + HtmlEscape(tm.m_strNumber) + "</td><td align=\"center\" width=\"100\"><SPAN TITLE=\"" + desc + "\">"
        + HtmlEscape(tm.m_strZsdDesc) + "</SPAN></td><td align=\"left\" width=\"780\"><a class=\"row\" id = \"" + no
        + "\"/>" + RequirementToHtml(tm.m_strTmDesc) + "</a></td></td></tr>\r\n";
}

} // namespace

// The comma expression registers the template before the base constructor receives the id; the
// constructor body would run too late for that.
CErrorDlg::CErrorDlg([[maybe_unused]] plat::Window* pParent)
    : CDHtmlDialog((RegisterPaneTemplate(IDD), IDD), 123)
{
    m_bPageKeepsEnterEsc = true;
    html::EventMap& ev = GetEvents();
    ev.on_click_id("btnStart", [this](const html::Click& c) { OnStartReview(&c.element); });
    // Enter in the start box starts, as the start button does.
    GetBrowser().SetFieldButton("seq", "btnStart");
    ev.on_click_id("btnHelp", [this](const html::Click& c) { OnHelpPage(&c.element); });
}

CErrorDlg::~CErrorDlg() = default;

int CErrorDlg::OnInitDialog()
{
    // The list is built when the pane is opened.
    Navigate("about:blank");
    return 1;
}

void CErrorDlg::DoDataExchange(html::Exchange& dx)
{
    dx.text("seq", m_strSeq);
}

std::string CErrorDlg::BuildListHtml(std::vector<CTM*>& listed) const
{
    // The caller's vector is emptied first, so that row n of the page is always listed[n - 1].
    listed.clear();
    CStudioDlg* mainWnd = AfxGetMainWnd();
    std::string page;
    page += ListPageHead();
    page += "<div style=\"overflow-y:auto; height:" + std::to_string(mainWnd ? mainWnd->PageHeight(500) : 500) + "px;\">\r\n";
    // The requirement column is 780 pixels, so that the columns add up to the table's 980 and the
    // table fits beside the list's bar, which no key could scroll across.
    page += "<table id=\"errortable\" width=\"980px\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
    page += "<tr><th width=\"50\" class=\"thl\">状态</th><th width=\"50\">编号</th><th width=\"100\">知识点</th>"
            "<th width=\"780\">题目要求</th></tr>\r\n";
    for (CTM* tm : g_questionList) {
        if (!tm || tm->m_nStatus != -1)
            continue;
        listed.push_back(tm);
        page += ErrorRow(*tm);
    }
    page += "</table></div>\r\n";

    page += "<table width=\"980px\" cellpadding=\"0\" cellspacing=\"0\"><tr><td align=\"right\" valign=\"middle\" "
            "class=\"t2\" width=\"630\">从第<input type=\"text\" id=\"seq\" name=\"seq\" "
            "style=\"width:50px;color:red\" value=\"1\">题";
    // Each copy of the buttons ends the table cell itself, because a browser that honours the
    // conditions reads just one of the two blocks. The second letter of the extension picks the
    // condition: 'j' for Internet Explorer 6 and older, otherwise 7 and newer.
    for (const char* ext : { ".jpg", ".png" }) {
        page += std::string(ext[1] == 'j' ? "<!--[if lte IE 6]>" : "<!--[if gte IE 7]>") + "\r\n";
        page += ErrorImageButton("btnStart", "btn_start", ext, "开始练习", " style=\"margin-top:3px\"") + "&nbsp;";
        page += ErrorImageButton("btnHelp", "btn_czsm", ext, "软件使用说明", "") + "&nbsp;</td>\r\n";
        page += "<![endif]-->\r\n";
    }
    page += "</TR></TABLE>\r\n";
    page += RowSelectionScript("errortable", true);
    page += "</body></html>\r\n";
    return page;
}

// The typed number is read first, because Navigate replaces the page that holds it.
void CErrorDlg::BuildListPage()
{
    // The blank page of the first build holds no "seq"; the member keeps its value then.
    if (GetPage().document().find_by_id("seq"))
        UpdateData(true);
    CPageFile file(ProgramFolder::GeneratedFilePath(".error.htm"));
    if (!file.IsOpen()) {
        plat::message_box(hwnd(), FailureText::FileFailed(file.GetPath(), file.GetError()));
        return;
    }
    // The records go into a local vector, so that a failed write leaves m_arrTM matching the page
    // still on show.
    std::vector<CTM*> listed;
    file.Write(BuildListHtml(listed));
    if (!file.Close()) {
        plat::message_box(hwnd(), FailureText::FileFailed(file.GetPath(), file.GetError()));
        return;
    }
    m_arrTM = std::move(listed);
    Navigate(file.GetPath());
}

int CErrorDlg::OnStartReview(html::Element*)
{
    UpdateData(true);
    CStudioDlg* main = AfxGetMainWnd();
    CExerPlayDlg* player = main ? main->m_pExerPlayDlg : nullptr;
    if (!player)
        return 0;
    // The player keeps its questions between runs, so they are cleared before this list is added.
    player->ClearQuestions();
    for (CTM* tm : m_arrTM)
        player->AddQuestion(tm);
    if (player->m_arrTM.empty()) {
        plat::message_box(hwnd(), kNoQuestion);
        return 0;
    }
    // An empty box means question 1, and so does a number outside the list. With 12 questions, "5"
    // starts at 5, while "0" and "40" both start at 1.
    int start = m_strSeq.empty() ? 1 : plat::parse_int_prefix(m_strSeq, 0);
    int size = int(player->m_arrTM.size());
    // Set before LoadQuestion, so that a question that fails to open already finds the page to go
    // back to. The exercise list stores 0 here.
    player->m_nReturnPage = 2;
    if (!player->LoadQuestion(start >= 1 && start <= size ? start : 1))
        return 0; // it could not be opened: its box said so, and the list is back
    // The layout changes only after the question has loaded, so a failed start does not leave the
    // full-screen layout behind.
    if (main->IsLowScreen())
        main->EnterFullScreenLayout();
    ShowPlayerPane(*main, *player);
    return 0;
}

int CErrorDlg::OnHelpPage(html::Element*)
{
    ShowHelpPopup(*this, "help_review.htm");
    return 0;
}
