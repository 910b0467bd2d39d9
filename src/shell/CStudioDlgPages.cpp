// The main window's pages: the home page with its toolbar, the left-menu pages, and the toolbar
// handlers that show a pane with its menu.
#include "shell/CStudioDlg.h"

#include "core/CKM.h"
#include "core/CZhangjie.h"
#include "core/FailureText.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "platform/base/profile.h"
#include "platform/controls/msgbox.h"
#include "shell/CHtmlDlg.h"
#include "shell/CPageFile.h"
#include "shell/CPlanDlg.h"
#include "shell/CStatDlg.h"
#include "shell/PageText.h"
#include "shell/StudioActivities.h"
#include "shell/StudyReports.h"

#include <cstdio>

namespace {

// One image button of the home page's toolbar. The id becomes the element id that SetupEvents
// binds a handler to, the stem is the shared part of the button's two picture names, and right
// chooses which of the two table cells holds it.
struct ToolButton {
    const char* id;
    const char* stem;
    const char* alt;
    bool right;
};

// Within each side the buttons appear in table order. An id must be spelled as in SetupEvents, or
// a click reaches no handler; BuildHomePage also compares two of these ids by text to hide their
// buttons.
const ToolButton kToolButtons[] = {
    { "ButtonVideo", "btn_video", "我要听讲", false },
    { "ButtonExer", "btn_exer", "我要练习", false },
    { "ButtonTest", "btn_test", "我要考试", false },
    { "ButtonErrors", "btn_review", "我要复习", false },
    { "ButtonKSDG", "btn_ana", "我要分析", false },
    { "ButtonUpdate", "btn_update", "我要升级", true },
    { "ButtonHelp", "btn_help", "我要帮助", true },
};

std::string ToolButtonLine(const ToolButton& b, const char* ext)
{
    std::string out = "<input type=\"image\"   STYLE=\"WIDTH:100;HEIGHT:26; margin-top:0px\"  ID=\"";
    out += b.id;
    out += "\"   src=\"img/";
    out += b.stem;
    out += "_out";
    out += ext;
    out += "\" onMouseMove=\"this.src='img/";
    out += b.stem;
    out += "_in";
    out += ext;
    out += "'\" onMouseOut=\"this.src='img/";
    out += b.stem;
    out += "_out";
    out += ext;
    out += "'\"alt=\"";
    out += b.alt;
    out += "\"/>\r\n";
    return out;
}

// The blanks that pad a left-menu piece to 84 characters.
std::string Pad84(std::string piece)
{
    // The test guards the subtraction: size() is unsigned, so a piece of 90 would ask for a huge
    // run of blanks instead of none. The 27 characters of the opening html, head and title tags
    // get 57 blanks.
    if (piece.size() < 84)
        piece.append(84 - piece.size(), ' ');
    return piece;
}

// The text goes in as ready HTML, so a caller passing a name from data must escape it first, as
// BuildChapterMenu does. The id and the class are what tell one clicked link from another.
std::string MenuEntry(int id, const char* cls, const std::string& textHtml)
{
    return "<li class=\"title1\"><a href=\"#\" id=\"" + std::to_string(id) + "\" class=\"" + cls + "\">" + textHtml
        + "</a></li>";
}

// Customers 0 and 1 share one text, and a number not listed falls back to the plain title. The
// result is plain text; BuildHomePage escapes it.
std::string FooterText(int nCustomerId)
{
    switch (nCustomerId) {
    case 0:
    case 1: return "Varnok 图像处理上机考试练习系统　仅供学习和练习使用";
    case 2: return "Varnok 图像处理上机考试练习系统（培训机构版）";
    default: return "Varnok 图像处理上机考试练习系统";
    }
}

} // namespace

// Builds the whole page as one string, with the toolbar in it twice, once per picture format.
// Refresh writes it out anew on each call, so a change in the video flag, the connection or the
// customer number shows only after the next Refresh.
std::string CStudioDlg::BuildHomePage() const
{
    bool showVideo = g_bNoVideoFolder == 0;
    bool showAna = g_pConnection != nullptr;
    // Just two buttons depend on a condition; the others pass. The id is copied into a std::string
    // so that == compares the text and not the pointers.
    auto shown = [&](const ToolButton& b) {
        std::string id = b.id;
        return !(id == "ButtonVideo" && !showVideo) && !(id == "ButtonKSDG" && !showAna);
    };
    // Writes the left buttons, then closes the left cell and opens the right one in the middle of
    // the block. The first cell is opened before the blocks and the last is closed after them, so
    // the row balances only when one block takes effect.
    auto block = [&](const char* ext) {
        std::string out;
        for (const ToolButton& b : kToolButtons)
            if (!b.right && shown(b))
                out += ToolButtonLine(b, ext);
        out += "</TD>\r\n<TD WIDTH=40% ALIGN=right VALIGN=CENTER>\r\n";
        for (const ToolButton& b : kToolButtons)
            if (b.right && shown(b))
                out += ToolButtonLine(b, ext);
        return out;
    };
    int spacer = PageHeight(556);
    std::string s = std::to_string(spacer);

    std::string page;
    page += "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head></head>";
    page += "<body background=\"img/bg.jpg\" bgproperties=fixed style=\"font-size:12.0pt;color:#ffffff;margin-top:0px;\" >\r\n";
    page += "<style type=\"text/css\" media=\"all\">@import \"css/css.css\";</style>";
    page += "<TABLE WIDTH=100%><TR><TD WIDTH=60% ALIGN=LEFT VALIGN=top>\r\n";
    // Conditional comments pick one of the two blocks: .jpg pictures up to Internet Explorer 6,
    // .png from 7 on. An engine that takes them for ordinary comments would show no toolbar at
    // all.
    page += "<!--[if lte IE 6]>\r\n" + block(".jpg") + "<![endif]-->\r\n";
    page += "<!--[if gte IE 7]>\r\n" + block(".png") + "<![endif]-->\r\n";
    page += "</TD></TR></TABLE>\r\n";
    page += "<TABLE WIDTH=100% HEIGHT=" + s + "px><TR WIDTH=100% HEIGHT=" + s
        + "px align=\"center\"> <TD>&nbsp;</TD> </TR></table>\r\n";
    page += "<TABLE WIDTH=100% HEIGHT=32px><TR WIDTH=100% HEIGHT=32px align=\"center\">\r\n";
    page += "<TD WIDTH=85% ALIGN=LEFT VALIGN=CENTER style=\"font-size:12.0pt;font-family:宋体;\">"
        + HtmlEscape(FooterText(m_nCustomerId)) + "</TD>";
    page += "<TD WIDTH=15% ALIGN=RIGHT VALIGN=CENTER style=\"font-size:12.0pt;font-family:宋体;\">"
            "<a href=\"#\" id=\"ButtonDownload\">5.0</a></TD>\r\n";
    page += " </TR></table>\r\n";
    page += "</BODY></HTML>\r\n";
    return page;
}

// Generates the home page into a file and then navigates to it. A failure on the way leaves the
// page now on screen in place and skips the log line.
void CStudioDlg::Refresh()
{
    CPageFile file(ProgramFolder::GeneratedFilePath(".home.htm"));
    if (!file.IsOpen()) {
        // A folder without the program's files was said at the start.
        if (!ProgramFolder::LacksProgramFiles())
            plat::message_box(hwnd(), FailureText::FileFailed(file.GetPath(), file.GetError()));
        return;
    }
    file.Write(BuildHomePage());
    // The file is closed before Navigate so that the page is read complete, and a failure reported
    // here keeps a partial file from being shown.
    if (!file.Close()) {
        plat::message_box(hwnd(), FailureText::FileFailed(file.GetPath(), file.GetError()));
        return;
    }
    Navigate(file.GetPath());
    UpdateData(false);
    Globals::WriteLog("CStudioDlg::Refresh()!");
}

// Wraps finished list entries in the frame shared by the chapter, report and help menus. The
// entries are inserted unchanged and, unlike most of the fixed pieces, are not padded.
std::string CStudioDlg::BuildListMenu(const std::string& strEntries)
{
    std::string page;
    page += Pad84("<html><head><title></title>");
    page += Pad84("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">");
    page += Pad84("<style type=\"text/css\" media=\"all\">@import \"css/css.css\";</style></head>");
    page += "<body background=\"img/main_left.png\" bgproperties=fixed bgcolor=\"white\" style=\"overflow:hidden\" "
            "leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">";
    page += Pad84("<ul class=\"chaptertype\">");
    page += strEntries;
    page += "</ul></body></html>";
    return page;
}

// The class tells the links of one activity from another's, as the exercise and video menus list
// the same chapters. A chapter numbered 3 gets element id 3 and a label starting "3."; id 0 is
// taken by the entry for all chapters. Null chapters are skipped.
std::string CStudioDlg::BuildChapterMenu(const char* pszClass) const
{
    std::string entries = MenuEntry(0, pszClass, "全部章节");
    // Without a current subject the menu offers all chapters only.
    if (m_pCurKM)
        for (const CZhangjie* zj : m_pCurKM->m_arrChapters)
            if (zj)
                entries += MenuEntry(zj->m_nZjId, pszClass,
                    std::to_string(zj->m_nZjId) + "." + HtmlEscape(zj->m_strName));
    return BuildListMenu(entries);
}

// Holds a single button and no list, so it does not go through BuildListMenu.
std::string CStudioDlg::BuildPaperMenu() const
{
    // The spacer puts the random-paper button near the pane's bottom; on a low screen the window is
    // shorter, and so is the spacer, or the button would lie below the window.
    std::string s = std::to_string(PageHeight(480));
    std::string page;
    page += "<html><head><title></title> \r\n";
    page += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n";
    page += "</head>\r\n";
    page += "<body background=\"img/test_left.jpg\" bgproperties=fixed bgcolor=\"white\" style=\"overflow:hidden\" "
            "leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\r\n";
    page += "<TABLE WIDTH=100% HEIGHT=" + s + "px><TR WIDTH=100% HEIGHT=" + s
        + "px align=\"center\"> <TD>&nbsp;</TD> </TR></table>\r\n";
    page += "<TABLE WIDTH=100% HEIGHT=51px><TR WIDTH=100% HEIGHT=51px align=\"center\">\r\n";
    page += "<TD  ALIGN=CENTER VALIGN=CENTER>\r\n";
    page += "<input class=\"btnRandom\" type=\"image\"    ID=\"btnRandom\"   src=\"img/btn_random_out.png\" "
            "onMouseMove=\"this.src='img/btn_random_in.png'\" onMouseOut=\"this.src='img/btn_random_out.png'\" "
            "alt=\"随机组卷\" />&nbsp;\r\n";
    page += " </TD></TR></table>\r\n";
    page += "</body></html>";
    return page;
}

namespace {

// All the left menus share this one file, each overwriting the last, so ShowLeftMenu must follow
// the write before another menu is made. The user has already been told when this returns false;
// callers just stop.
bool WriteLeftPage(plat::Hwnd owner, const std::string& text)
{
    CPageFile file(ProgramFolder::GeneratedFilePath(".left.htm"));
    if (!file.IsOpen() || !file.Write(text).Close()) {
        plat::message_box(owner, FailureText::FileFailed(file.GetPath(), file.GetError()));
        return false;
    }
    return true;
}

} // namespace

bool CStudioDlg::WriteChapterMenu(const char* pszClass)
{
    return WriteLeftPage(hwnd(), BuildChapterMenu(pszClass));
}

bool CStudioDlg::WriteReportMenu()
{
    // The ids name the reports, not their places in the list: 3 stands first, then 1 and 2.
    // Reordering the entries must keep each id with its text.
    return WriteLeftPage(hwnd(),
        BuildListMenu(MenuEntry(3, "btnAna", "进度分析") + MenuEntry(1, "btnAna", "用时统计")
            + MenuEntry(2, "btnAna", "活动记录")));
}

bool CStudioDlg::WriteHelpMenu()
{
    static const char* kTopics[] = { "软件说明", "考试简介", "考试大纲", "常见问题", "使用说明", "用户协议" };
    std::string entries;
    // Topic ids run from 1 to 6, one above the array index. The bound is written out, so it has to
    // change together with the array.
    for (int i = 0; i < 6; ++i)
        entries += MenuEntry(i + 1, "btnHelp", kTopics[i]);
    return WriteLeftPage(hwnd(), BuildListMenu(entries));
}

bool CStudioDlg::WritePaperMenu()
{
    return WriteLeftPage(hwnd(), BuildPaperMenu());
}

// Shows whatever the last menu write left in the file, so it belongs after a successful one.
// Without a left pane it does nothing.
void CStudioDlg::ShowLeftMenu()
{
    if (!m_pLeftHtmlDlg || !m_pLeftHtmlDlg->hwnd())
        return;
    m_pLeftHtmlDlg->Navigate(ProgramFolder::GeneratedFilePath(".left.htm"));
    plat::invalidate_rect(m_pLeftHtmlDlg->hwnd(), nullptr, true);
    // Paints the pane at once instead of leaving it to a later paint message.
    plat::update_window(m_pLeftHtmlDlg->hwnd());
}

// Ties toolbar ids to member handlers. The ids are matched by text, and the handlers' return
// values are dropped, so a 1 for a failed menu has no effect on a click.
void CStudioDlg::SetupEvents()
{
    html::EventMap& ev = GetEvents();
    auto bind = [&](const char* id, int (CStudioDlg::*handler)(html::Element*)) {
        // The handler pointer is captured by copy because the click comes long after bind has
        // returned. The captured this means the events must not fire once the dialog is gone.
        ev.on_click_id(id, [this, handler](const html::Click& c) { (this->*handler)(&c.element); });
    };
    bind("ButtonUpdate", &CStudioDlg::OnButtonUpdate);
    bind("ButtonKSDG", &CStudioDlg::OnButtonKSDG);
    bind("ButtonPlan", &CStudioDlg::OnButtonPlan);
    bind("ButtonVideo", &CStudioDlg::OnButtonVideo);
    bind("ButtonExer", &CStudioDlg::OnButtonExer);
    bind("ButtonTest", &CStudioDlg::OnButtonTest);
    bind("ButtonErrors", &CStudioDlg::OnButtonErrors);
    bind("ButtonStat", &CStudioDlg::OnButtonStat);
    bind("ButtonHelp", &CStudioDlg::OnButtonHelp);
    // The change event of "category" would call OnCategoryChange; no page holds that element.
}

// When the menu cannot be written the handler stops before the rebuild, so the pane appears with
// its list as it was; OnButtonTest has the opposite order.
int CStudioDlg::OnButtonExer(html::Element*)
{
    ShowOnlyPane(m_arrPanes[PaneExer]);
    ShowLeftPane();
    if (!WriteChapterMenu("btnExer"))
        return 1;
    ShowLeftMenu();
    if (g_studioActivities.m_pfnRebuildExerList)
        g_studioActivities.m_pfnRebuildExerList(*this);
    return 0;
}

int CStudioDlg::OnButtonHelp(html::Element*)
{
    ShowOnlyPane(m_pRightHtmlDlg);
    ShowLeftPane();
    // A failed menu write ends here, before the right pane navigates, so that pane keeps its
    // earlier page.
    if (!WriteHelpMenu())
        return 1;
    ShowLeftMenu();
    ShowOnlyPane(m_pRightHtmlDlg);
    ShowLeftPane();
    if (m_pRightHtmlDlg)
        m_pRightHtmlDlg->Navigate(FileUrl(StaticPagePath("help_1.htm")));
    return 0;
}

// The report pane: the reports' introduction on the right, their links on the left. The links
// themselves (class btnAna) are served by the HTML panes.
int CStudioDlg::OnButtonKSDG(html::Element*)
{
    ShowOnlyPane(m_pRightHtmlDlg);
    ShowLeftPane();
    // Navigates before the menu is written, so the introduction appears even if the menu file
    // fails.
    if (m_pRightHtmlDlg)
        m_pRightHtmlDlg->Navigate(FileUrl(StaticPagePath("help_ana.htm")));
    if (!WriteReportMenu())
        return 1;
    ShowLeftMenu();
    // Comes last, after the menu has been drawn, and is skipped when the menu could not be
    // written.
    WarmUpForReports();
    return 0;
}

// The video list is shown as it was last built; the left page lists the chapters for it.
int CStudioDlg::OnButtonVideo(html::Element*)
{
    ShowOnlyPane(m_arrPanes[PaneVideo]);
    ShowLeftPane();
    if (!WriteChapterMenu("btnVideo"))
        return 1;
    ShowLeftMenu();
    return 0;
}

// The paper list is rebuilt before the menu is written, so a new result shows even when the menu
// file cannot be made.
int CStudioDlg::OnButtonTest(html::Element*)
{
    ShowOnlyPane(m_arrPanes[PaneExam]);
    if (g_studioActivities.m_pfnRebuildExamList)
        g_studioActivities.m_pfnRebuildExamList(*this);
    ShowLeftPane();
    if (!WritePaperMenu())
        return 1;
    ShowLeftMenu();
    return 0;
}

// The review is full width: no left menu is written.
int CStudioDlg::OnButtonErrors(html::Element*)
{
    ShowOnlyPane(m_arrPanes[PaneError]);
    if (g_studioActivities.m_pfnRebuildErrorList)
        g_studioActivities.m_pfnRebuildErrorList(*this);
    return 0;
}

// No page offers the plan, the statistics or a subject choice; the handlers are kept as the
// program had them.
int CStudioDlg::OnButtonPlan(html::Element*)
{
    ShowOnlyPane(m_pPlanDlg);
    if (m_pPlanDlg)
        m_pPlanDlg->Navigate(StaticPagePath("plan.htm"));
    return 0;
}

int CStudioDlg::OnButtonStat(html::Element*)
{
    ShowOnlyPane(m_pStatDlg);
    if (m_pStatDlg)
        m_pStatDlg->ShowStatPage();
    return 0;
}

int CStudioDlg::OnCategoryChange(html::Element*)
{
    // Brings the page's choice into m_strCategory, which the next line reads; without it the
    // earlier value would be parsed.
    UpdateData(true);
    int id = plat::parse_int_prefix(m_strCategory, 0);
    // An id that matches no subject leaves the current one unchanged. The loop runs to the end, so
    // of two subjects with the same id the later wins. The chapter menu follows the new subject
    // when it is next built.
    for (CKM* km : g_subjectList)
        if (km && km->m_nID == id)
            m_pCurKM = km;
    return 0;
}
