/*
 * Runs the tool window of an exam: a countdown, the text of the current question, and buttons to
 * move between questions, mark them, get hints and hand in. Moves go through GotoQuestion, which
 * records the visit in the paper's entry and sends the player a load message. The hand-in, the
 * time-out and an outside call all end in Finish, which acts once. Two flags order the ending:
 * m_bFinishing stops new moves while boxes are still closing, and m_bFinished keeps Finish from
 * running twice. The layout, player and exam page are reached through the main window.
 */
#include "activities/CTest4Dlg.h"

#include "activities/ActivityWindowKinds.h"
#include "activities/CExamDlg.h"
#include "activities/CTestPlayDlg.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CTestTM.h"
#include "core/FailureText.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "engine/CDemoReplay.h"
#include "engine/CFrameMgr.h"
#include "engine/CKeyHookRoute.h"
#include "engine/EngineMessages.h"
#include "platform/base/clock.h"
#include "platform/base/winapi.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/dc.h"
#include "platform/popups/menu.h"
#include "platform/runtime/desktop.h"
#include "platform/runtime/runtime.h"
#include "shell/CHtmlDlg.h"
#include "shell/CPageFile.h"
#include "shell/CStudioDlg.h"
#include "shell/PageText.h"
#include "shell/ShellTemplates.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

// Set by the constructor. The destructor, Finish and WM_DESTROY reset it only while it still
// points at the panel that is leaving, so an old panel cannot wipe out the pointer to a newer one.
CTest4Dlg* g_pExamPanel = nullptr;

namespace {

void RegisterTest4Template()
{
    // Each constructor call comes through here, but the template is registered once per run.
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace plat;
        constexpr uint32_t push = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
        DialogTemplate t(activity_window_kind::kExamToolWindow);
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
        t.cx = 171;
        t.cy = 123;
        t.font_face = "宋体";
        t.font_points = 10;
        // The item of class "Window" is only the frame of the progress bar, which the constructor
        // binds to m_ctlProgress. The button ids come back as WM_COMMAND in window_proc.
        t.items = {
            { "Button", "上一题", CTest4Dlg::IDC_PREV, 1, 2, 29, 14, push, 0 },
            { "Button", "下一题", CTest4Dlg::IDC_NEXT, 31, 2, 29, 14, push, 0 },
            { "Button", "重做本题", CTest4Dlg::IDC_REDO, 61, 2, 36, 14, push, 0 },
            { "Button", "标识本题", CTest4Dlg::IDC_MARK, 98, 2, 36, 14, push, 0 },
            { "Button", "选题", CTest4Dlg::IDC_SELECT, 135, 2, 30, 14, push, 0 },
            { "Edit", "", CTest4Dlg::IDC_REQUIREMENT, 1, 19, 167, 67,
                WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0 },
            { "Button", "结束考试", CTest4Dlg::IDC_HANDIN, 5, 88, 37, 14, push, 0 },
            { "Button", "考生信息", CTest4Dlg::IDC_CANDIDATE, 45, 88, 34, 14, push, 0 },
            { "Button", "答案提示", CTest4Dlg::IDC_HINT, 81, 88, 37, 14, push, 0 },
            { "Button", "全程演示", CTest4Dlg::IDC_DEMO, 123, 87, 37, 14, push, 0 },
            { "Static", ExamRemainingText(kExamMinutes), CTest4Dlg::IDC_REMAINING, 3, 104, 44, 16, WS_CHILD | WS_VISIBLE | SS_LEFT, 0 },
            { "Window", "", CTest4Dlg::IDC_PROGRESS, 49, 108, 72, 7, WS_CHILD | WS_VISIBLE | WS_BORDER, 0 },
            { "Button", "输入法", CTest4Dlg::IDC_INPUT_METHOD, 129, 104, 34, 14, push, 0 },
        };
        register_dialog_template(CTest4Dlg::IDD, t);
    });
}

// What Enter presses in the tool window: the push button that has the focus, else the dialog's
// default push button when it has one that can be pressed. Anything else (the requirement text,
// the window itself) presses nothing: the window has no OK button and must not end.
void PressButtonForEnter(plat::Hwnd dlg, plat::Hwnd focus)
{
    // Asks the control itself: push buttons, default or not, answer WM_GETDLGCODE with one of
    // these two bits, while the read-only edit answers with neither.
    auto isPushButton = [](plat::Hwnd h) {
        return h && (plat::send_message(h, plat::WM_GETDLGCODE, 0, 0) & (plat::DLGC_DEFPUSHBUTTON | plat::DLGC_UNDEFPUSHBUTTON));
    };
    // The focus counts only inside this dialog, so a focused window elsewhere falls through to the
    // default button.
    plat::Hwnd button = focus && plat::is_child(dlg, focus) && isPushButton(focus) ? focus : plat::kNoWindow;
    if (!button) {
        intptr_t def = plat::send_message(dlg, plat::DM_GETDEFID, 0, 0);
        // DM_GETDEFID holds the id in the low word, and the high word tells whether there is one
        // at all. Without that mark, button stays null and the test below returns.
        if (plat::hi_word(uintptr_t(def)) == plat::DC_HASDEFID)
            button = plat::get_dlg_item(dlg, int(plat::lo_word(uintptr_t(def))));
        if (!isPushButton(button))
            return;
    }
    // The message is sent by hand and would get past a disabled or hidden state, such as that of
    // the demonstration button when help is off.
    if (!plat::is_window_enabled(button) || !plat::is_window_visible(button))
        return;
    // Same shape as a real click: id in the low word, BN_CLICKED in the high word, the button's
    // handle in lParam.
    plat::send_message(dlg, plat::WM_COMMAND, plat::make_long(uint32_t(plat::get_dlg_ctrl_id(button)), plat::BN_CLICKED),
        intptr_t(button));
}

// The keyboard layouts the learner can switch to, in the desktop's order, numbered from 1 in that
// order. A layout without a name is left out, and its number is not given to another.
struct KeyboardLayout {
    int index { 0 }; // in the desktop's list
    std::string text;
    // Menu command, the index plus 1: a menu closed without a choice returns 0, so 0 must not
    // stand for a layout.
    int command { 0 };
};
std::vector<KeyboardLayout> InstalledLayouts()
{
    std::vector<KeyboardLayout> out;
    std::vector<std::string> names = plat::keyboard_layouts();
    // With the names "A", "" and "C" the result holds index 0 with command 1 and index 2 with
    // command 3.
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty())
            out.push_back({ int(i), names[i], int(i) + 1 });
    return out;
}

} // namespace

// The comma expression registers the template before the base class is given its id.
CTest4Dlg::CTest4Dlg([[maybe_unused]] plat::Window* pParent, CTest* pTest)
    : plat::Dialog((RegisterTest4Template(), IDD))
    , m_pTest(pTest)
{
    bind_control(IDC_PROGRESS, m_ctlProgress);
    g_pExamPanel = this;
}

CTest4Dlg::~CTest4Dlg()
{
    if (g_pExamPanel == this)
        g_pExamPanel = nullptr;
    // The popups were created with this window as parent, so they go first. Destroying the window
    // here, and not in the base class, lets WM_DESTROY still reach this class's window_proc.
    m_arrPopups.clear();
    destroy_window();
}

bool CTest4Dlg::Create(plat::Window* pParent)
{
    return create(pParent ? pParent->hwnd() : plat::kNoWindow);
}

// Zero without a paper, and at most CTest::kMaxEntries. Loops and the picker rely on this count,
// so entries beyond the limit are never offered.
int CTest4Dlg::EntryCount() const
{
    return m_pTest ? int(std::min<size_t>(m_pTest->m_arrEntries.size(), size_t(CTest::kMaxEntries))) : 0;
}

// Takes the 1-based number the learner sees; anything outside 1 to EntryCount() gives null.
CTestTM* CTest4Dlg::Entry(int n) const
{
    return n >= 1 && n <= EntryCount() ? m_pTest->m_arrEntries[size_t(n - 1)] : nullptr;
}

CTestPlayDlg* CTest4Dlg::Player() const
{
    CStudioDlg* main = AfxGetMainWnd();
    return main ? main->m_pTestPlayDlg : nullptr;
}

// The exam page's flag decides when that page exists; the main window's own flag is only the
// fallback.
bool CTest4Dlg::ShowHelpFlag() const
{
    CStudioDlg* main = AfxGetMainWnd();
    if (!main)
        return false;
    return main->m_pExamDlg ? main->m_pExamDlg->m_bShowHelp != 0 : main->m_bShowHelp != 0;
}

// One way only, from the members to the controls. Callers set m_strRemaining or m_strRequirement
// first.
void CTest4Dlg::UpdateData()
{
    plat::set_window_text(plat::get_dlg_item(hwnd(), IDC_REMAINING), m_strRemaining);
    plat::set_window_text(plat::get_dlg_item(hwnd(), IDC_REQUIREMENT), m_strRequirement);
}

int CTest4Dlg::OnInitDialog()
{
    CKeyHookRoute::AddWindow(hwnd());
    // Every exam starts afresh: no question solved, none visited or marked (a paper taken again in
    // the same run would otherwise warn about, and colour, the last exam's visits).
    for (int n = 1; n <= EntryCount(); ++n) {
        CTestTM* e = Entry(n);
        e->m_nStatus = 0;
        if (e->m_pTM)
            e->m_pTM->m_nExamResult = 0;
    }
    // Only the text of question 1 is put up here; the player is sent no load message.
    if (CTestTM* first = Entry(1); first && first->m_pTM)
        m_strRequirement = first->m_pTM->m_strNumber + RequirementToText(first->m_pTM->m_strTmDesc);
    m_ctlProgress.set_range(0, kExamMinutes);
    m_ctlProgress.set_pos(0);
    UpdateData();
    // The end is kept as a point in time and not counted down tick by tick, so late or lost timer
    // messages do not lengthen the exam.
    m_nDeadlineMs = plat::now_ms() + uint64_t(kExamSeconds) * 1000;
    StartClock();
    // Without help the demonstration button goes, the hint button is renamed because it opens a
    // general tips page instead, and the two remaining buttons are spread over the gap.
    if (!ShowHelpFlag()) {
        plat::show_window(plat::get_dlg_item(hwnd(), IDC_DEMO), plat::SW_HIDE);
        plat::Hwnd hint = plat::get_dlg_item(hwnd(), IDC_HINT);
        plat::set_window_text(hint, "操作提示");
        plat::Hwnd candidate = plat::get_dlg_item(hwnd(), IDC_CANDIDATE);
        plat::move_window(candidate, 132, 144, 60, 23, true);
        plat::show_window(candidate, plat::SW_SHOW);
        plat::move_window(hint, 235, 144, 60, 23, true);
        plat::show_window(hint, plat::SW_SHOW);
    }
    return 1;
}

void CTest4Dlg::StartClock()
{
    if (!hwnd())
        return;
    plat::set_timer(hwnd(), IDT_EXAM_CLOCK, kClockPeriod);
    m_bClockRunning = true;
}

void CTest4Dlg::StopClock()
{
    if (hwnd())
        plat::kill_timer(hwnd(), IDT_EXAM_CLOCK);
    m_bClockRunning = false;
}

int CTest4Dlg::Box(const std::string& text, const char* caption, unsigned type)
{
    return plat::message_box(hwnd(), text, caption, type);
}

void CTest4Dlg::OnTimer(uintptr_t nIDEvent)
{
    if (nIDEvent == IDT_EXAM_CLOCK)
        OnClockTick();
}

void CTest4Dlg::OnClockTick()
{
    // Ticks already queued when the exam began to end must not start a second ending.
    if (m_bFinishing)
        return;
    uint64_t now = plat::now_ms();
    if (m_nDeadlineMs < now) {
        // Raised before the boxes are ended, because OnHandIn tests it as soon as its Box returns.
        m_bFinishing = true;
        StopClock();
        // A box of this window still open (a hand-in question, "已经到第1题" ...) is declined; its
        // caller finds the exam finishing and stops. The time-out box follows once it has gone.
        if (plat::end_message_boxes(hwnd()) > 0)
            plat::post_message(hwnd(), WM_EXAM_TIMEOUT);
        else
            OnTimeOut();
        return;
    }
    // Rounds up, so the last minute reads 1 and not 0: 60001 ms left gives 2, 60000 gives 1, 1
    // gives 1. The subtraction is unsigned and relies on the deadline test above.
    int64_t minutes = int64_t((m_nDeadlineMs - now + 59999) / 60000);
    m_strRemaining = ExamRemainingText(int(minutes));
    m_ctlProgress.set_pos(kExamMinutes - int(minutes));
    UpdateData();
}

void CTest4Dlg::OnTimeOut()
{
    if (m_bFinished)
        return;
    // Questions and hand-in are already blocked by m_bFinishing while this box is up. If
    // EndExamNow finishes the exam meanwhile, the Finish below returns at once.
    Box("考试结束时间已到，您不能再答题!", "重要提示", plat::MB_OK | plat::MB_ICONINFORMATION);
    Finish();
}

// Ends the exam without asking or telling the learner; Finish still opens the result page.
void CTest4Dlg::EndExamNow()
{
    if (m_bFinished || !hwnd())
        return;
    m_bFinishing = true;
    StopClock();
    plat::end_message_boxes(hwnd());
    Finish();
}

void CTest4Dlg::GotoQuestion(int n)
{
    CTestTM* entry = Entry(n);
    if (m_bFinishing || !entry)
        return;
    // Set before the check for a missing question, so the learner can step past such an entry with
    // the previous and next buttons.
    m_nCurrent = n;
    plat::set_window_text(hwnd(), "第" + std::to_string(n) + "题");
    // Any visit writes 1 over the old state, a mark included: mark question 3, go to 4 and back to
    // 3, and it is plain visited again.
    entry->m_nStatus = 1;
    if (!entry->m_pTM) {
        Box("题目" + std::to_string(entry->m_nTmId) + "不存在，请与技术支持联系！", "Varnok", plat::MB_OK);
        return;
    }
    m_strRequirement = entry->m_pTM->m_strNumber + RequirementToText(entry->m_pTM->m_strTmDesc);
    UpdateData();
    // Sent, not posted: the player has handled the load when this returns, and OnFullDemo asks for
    // the live question straight afterwards.
    if (CTestPlayDlg* player = Player(); player && player->hwnd())
        plat::send_message(player->hwnd(), WM_TEST_LOADTM, uintptr_t(n), 0);
}

void CTest4Dlg::OnPrevQuestion()
{
    if (m_nCurrent > 1)
        GotoQuestion(m_nCurrent - 1);
    else
        Box("已经到第1题", "不能再向上一题", plat::MB_OK | plat::MB_ICONERROR);
}

void CTest4Dlg::OnNextQuestion()
{
    if (m_nCurrent < EntryCount())
        GotoQuestion(m_nCurrent + 1);
    else
        Box("已经到最后一题", "不能再向下一题", plat::MB_OK | plat::MB_ICONERROR);
}

void CTest4Dlg::OnRedoQuestion()
{
    // Going to the same number again makes the player load the question anew, and also drops its
    // mark.
    GotoQuestion(m_nCurrent);
}

void CTest4Dlg::OnMarkQuestion()
{
    if (CTestTM* entry = Entry(m_nCurrent))
        entry->m_nStatus = 2;
}

std::string CTest4Dlg::BuildPickerPage() const
{
    std::string page = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head></head>\r\n";
    page += "<style type=\"text/css\">td{font-size:12px;}</style>\r\n";
    page += "<body background=\"img/bg_bottom.jpg\" bgproperties=fixed  style=\"overflow:hidden\" >\r\n";
    page += "<table width=280px height=120px border=\"1\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
    // One button per entry the paper really has, ten to a row.
    int count = EntryCount();
    // With 23 entries there are three rows, and the last one stops after button 23.
    for (int row = 0; row * 10 < count; ++row) {
        page += "<tr height=30px>";
        for (int col = 0; col < 10; ++col) {
            int k = row * 10 + col + 1;
            if (k > count)
                break;
            int state = Entry(k)->m_nStatus;
            const char* colour = state == 1 ? "green" : state == 2 ? "red" : "lightgray";
            char cell[200];
            // The ID is the bare entry number and the label is padded: entry 7 gets ID 7 and label
            // 07.
            std::snprintf(cell, sizeof cell,
                "<td align=\"center\" ><BUTTON class=\"btnSelTM\" STYLE=\"WIDTH:25;background:%s\" ID=\"%d\">%02d</BUTTON></td>",
                colour, k, k);
            page += cell;
        }
        page += "</tr>\r\n";
    }
    page += "</table>";
    page += "<table width=300px height=24px border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td align=\"center\" >"
            "<BUTTON  STYLE=\"WIDTH:66\" ID=\"btnSelectTM\">返回</BUTTON></td></tr></table>";
    page += "</body></html>";
    return page;
}

void CTest4Dlg::OnSelectQuestion()
{
    // Owned locally until the last line, so an early return on failure also destroys the window.
    auto picker = std::make_unique<CHtmlDlg>(nullptr, 1);
    picker->set_kind(activity_window_kind::kQuestionPicker);
    if (!picker->Create(IDD_HTML_POPUP, this))
        return;
    CPageFile file(ProgramFolder::GeneratedFilePath(".SelectTM.htm"));
    // The file is closed, with the result checked, before the picker navigates to it.
    if (!file.IsOpen() || !file.Write(BuildPickerPage()).Close()) {
        Box(FailureText::FileFailed(file.GetPath(), file.GetError()), "Varnok", plat::MB_OK);
        return;
    }
    picker->Navigate(file.GetPath());
    plat::show_window(picker->hwnd(), plat::SW_SHOW);
    plat::set_window_pos(picker->hwnd(), plat::HWND_TOP, 0, 0, 300, 167, plat::SWP_NOMOVE);
    // It opens over this window, which lies at the screen's right edge and may be narrower than
    // the picker: moved left (or up) as far as it takes to lie on the screen.
    plat::Rect r = plat::get_window_rect(picker->hwnd());
    plat::Size screen = plat::screen_size();
    // On a screen 1024 wide, a picker 300 wide at 850 moves to 724. The outer max keeps the left
    // edge visible when the picker is wider than the screen.
    int x = std::max(0, std::min(r.left, screen.cx - r.width()));
    int y = std::max(0, std::min(r.top, screen.cy - r.height()));
    if (x != r.left || y != r.top)
        plat::set_window_pos(picker->hwnd(), 0, x, y, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    m_arrPopups.push_back(std::move(picker));
}

void CTest4Dlg::OnHandIn()
{
    if (m_bFinishing)
        return;
    // The clock runs on while the questions are open; a time-out meanwhile finishes the exam
    // itself, and the hand-in then stops whatever the answer was.
    if (plat::now_ms() < m_nDeadlineMs
        && Box("考试时间未到,您确定要交卷吗", "考试时间询问", plat::MB_YESNO | plat::MB_ICONINFORMATION) != plat::IDYES)
        return;
    // The flag is read again after each box, since the clock may have ended the exam while the box
    // was open.
    if (m_bFinishing)
        return;
    bool open = false;
    // Unvisited (0) and marked (2) entries count as unfinished. A visited one does not, whether or
    // not it was solved.
    for (int n = 1; n <= EntryCount(); ++n)
        open = open || Entry(n)->m_nStatus == 0 || Entry(n)->m_nStatus == 2;
    if (open
        && Box("您还有题目未完成,您确定要交卷吗", "重要提示", plat::MB_YESNO | plat::MB_ICONINFORMATION) != plat::IDYES)
        return;
    if (m_bFinishing)
        return;
    Finish();
}

void CTest4Dlg::Finish()
{
    if (m_bFinished)
        return;
    m_bFinished = true;
    m_bFinishing = true;
    StopClock();
    CStudioDlg* main = AfxGetMainWnd();
    // Posted, so the player closes its question only after this method has returned to the message
    // loop.
    if (CTestPlayDlg* player = Player(); player && player->hwnd())
        plat::post_message(player->hwnd(), WM_TEST_LOADTM, kLoadTmCloseOnly, 0);
    if (main) {
        main->LeaveExamLayout();
        if (main->m_pExamDlg)
            main->m_pExamDlg->OpenResultPage(m_pTest);
    }
    if (g_pExamPanel == this)
        g_pExamPanel = nullptr;
    // Last, since the steps above still need the window: StopClock kills the timer through its
    // handle.
    destroy_window();
}

void CTest4Dlg::OnCandidateInfo()
{
    Box("考试时显示考生信息", "Varnok", plat::MB_OK);
}

void CTest4Dlg::OnAnswerHint()
{
    if (!ShowHelpFlag()) {
        auto tips = std::make_unique<CHtmlDlg>(nullptr, 1);
        tips->set_kind(activity_window_kind::kExamTips);
        if (!tips->Create(IDD_HTML_POPUP, this))
            return;
        tips->Navigate(FileUrl(StaticPagePath("czts.htm")));
        plat::Size s = plat::screen_size();
        plat::show_window(tips->hwnd(), plat::SW_SHOW);
        // Puts the page in the bottom right corner: at 1024 by 768 its top left is 674, 348.
        plat::set_window_pos(tips->hwnd(), plat::HWND_TOP, s.cx - 350, s.cy - 420, 350, 420, 0);
        m_arrPopups.push_back(std::move(tips));
        return;
    }
    CTestPlayDlg* player = Player();
    // ToggleHint accepts null, so a missing player or question does nothing.
    CPlayerDlg::ToggleHint(player ? player->LiveQuestion() : nullptr);
}

void CTest4Dlg::OnFullDemo()
{
    CTestPlayDlg* player = Player();
    if (!player || m_bFinishing)
        return;
    if (CFrameMgr* live = player->LiveQuestion(); live && live->m_bDemo)
        return;
    // Loads the question afresh so the demonstration starts from its beginning. The live question
    // is then fetched again, not carried over from the check above.
    GotoQuestion(m_nCurrent);
    CFrameMgr* q = player->LiveQuestion();
    if (!q)
        return; // nothing could be made to demonstrate
    q->m_bDemo = 1;
    CPlayerDlg::ShowHintWindow(q, 1);
    DemoThreadProc(player);
    plat::show_window(hwnd(), plat::SW_HIDE);
}

void CTest4Dlg::OnInputMethod()
{
    std::vector<KeyboardLayout> layouts = InstalledLayouts();
    if (layouts.empty())
        return; // no layout to offer: the menu would be empty
    // The layout in use is checked.
    int current = plat::current_keyboard_layout();
    plat::Menu menu;
    for (const KeyboardLayout& l : layouts)
        menu.append(plat::Menu::item(uint32_t(l.command), l.text, l.index == current ? plat::MF_CHECKED : 0));
    // Clicked, the menu opens at the pointer; pressed with a key (the pointer is elsewhere then),
    // under the button.
    plat::Point at = plat::get_cursor_pos();
    at.y += 1;
    if (plat::Hwnd button = plat::get_dlg_item(hwnd(), IDC_INPUT_METHOD)) {
        plat::Rect r = plat::get_window_rect(button);
        if (!r.contains(plat::get_cursor_pos()))
            at = { r.left, r.bottom };
    }
    // TPM_RETURNCMD hands the choice back here and TPM_NONOTIFY keeps WM_COMMAND away, so the
    // small layout numbers cannot be taken for button ids. A cancelled menu gives 0, which matches
    // no layout below.
    uint32_t chosen = plat::track_popup_menu(menu,
        plat::TPM_RIGHTBUTTON | plat::TPM_RETURNCMD | plat::TPM_NONOTIFY, at.x, at.y, hwnd());
    for (const KeyboardLayout& l : layouts) {
        if (uint32_t(l.command) != chosen)
            continue;
        // Switching takes the desktop's index, not the command: command 3 selects index 2.
        if (!plat::select_keyboard_layout(l.index)) {
            Globals::WriteLog("keyboard layout " + std::to_string(l.index) + " (" + l.text + ") not switched to");
            Box("输入法切换失败!", "Varnok", plat::MB_OK);
        }
        return;
    }
}

intptr_t CTest4Dlg::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case plat::WM_TIMER:
        if (wp == IDT_EXAM_CLOCK) {
            OnTimer(wp);
            return 0;
        }
        break;
    case WM_EXAM_TIMEOUT:
        OnTimeOut();
        return 0;
    case plat::WM_CLOSE:
        return 0; // the learner cannot close the tool window
    case plat::WM_DESTROY:
        // Covers a window destroyed without Finish; after Finish these steps find nothing left to
        // do. The handle leaves the key route because a later window may be given the same one.
        StopClock();
        CKeyHookRoute::RemoveWindow(hwnd());
        if (g_pExamPanel == this)
            g_pExamPanel = nullptr;
        break;
    case plat::WM_COMMAND:
        // Only the low word, the control's id, is looked at; the notification code is ignored.
        switch (int(wp & 0xFFFF)) {
        case IDC_PREV: OnPrevQuestion(); return 0;
        case IDC_NEXT: OnNextQuestion(); return 0;
        case IDC_REDO: OnRedoQuestion(); return 0;
        case IDC_MARK: OnMarkQuestion(); return 0;
        case IDC_SELECT: OnSelectQuestion(); return 0;
        case IDC_HANDIN: OnHandIn(); return 0;
        case IDC_CANDIDATE: OnCandidateInfo(); return 0;
        case IDC_HINT: OnAnswerHint(); return 0;
        case IDC_INPUT_METHOD: OnInputMethod(); return 0;
        case IDC_DEMO: OnFullDemo(); return 0;
        default: break;
        }
        break;
    default: break;
    }
    return plat::Dialog::window_proc(msg, wp, lp);
}

bool CTest4Dlg::pre_translate_message(plat::Message& msg)
{
    if (msg.message == plat::WM_KEYDOWN) {
        // The question's hook hears every key first, Enter and Esc included, before the window
        // decides what to do with it.
        CKeyHookRoute::CallKeyHook(msg, hwnd());
        // Enter presses the focused push button, or the default one; neither key reaches the
        // dialog's own handling, which would end the window.
        if (msg.wparam == plat::VK_RETURN) {
            PressButtonForEnter(hwnd(), msg.hwnd);
            return true;
        }
        if (msg.wparam == plat::VK_ESCAPE)
            return true;
        return plat::Dialog::pre_translate_message(msg);
    }
    if (msg.message == plat::WM_SYSKEYDOWN) {
        CKeyHookRoute::CallKeyHook(msg, hwnd());
        // Alt combinations stop here, so the dialog never acts on them itself.
        return true;
    }
    return plat::Dialog::pre_translate_message(msg);
}
