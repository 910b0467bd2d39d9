/*
 * Runs one question of the training program on the headless runtime and prints what it does as
 * lines of text, or prints the question's script as JSON. drive_main reads the arguments,
 * run_drive checks the folder and loads the actions, and Session::Run sets up the program, starts
 * the question and cuts the actions into small queued steps. The idle hook takes one step at a
 * time, so the program can react to one before the next comes. Observe compares the program's
 * state with what was last printed and writes the differences; problems go to the error stream and
 * turn the result into kDriveFailed.
 */
#include "lib/drive_session.h"

#include "core/CTM.h"
#include "core/Globals.h"
#include "db/recordset.h"
#include "engine/CDemoReplay.h"
#include "engine/CFinishDlg.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "engine/CFrameMgr.h"
#include "engine/CHelpDlg.h"
#include "engine/CKeyHookRoute.h"
#include "engine/CQuestionFactory.h"
#include "engine/CTransCycleWnd.h"
#include "engine/EngineMessages.h"
#include "lib/drive_actions.h"
#include "platform/base/clock.h"
#include "platform/base/codepage.h"
#include "platform/base/control_codes.h"
#include "platform/base/files.h"
#include "platform/controls/msgbox.h"
#include "platform/popups/menu.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "questions/QuestionBanks.h"
#include "questions/bank1/QuestionMenus.h"
#include "questions/common/ScriptJson.h"

#include <charconv>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>

namespace tool {

namespace {

// The same size as the player panel painted by video_background in data_pictures.cpp.
constexpr int kPlayerWidth = 1013;
constexpr int kPlayerHeight = 602;
constexpr uint32_t kDemoChunk = 250;             // virtual ms handed out while a demonstration runs
constexpr uint64_t kDemoBudget = 30u * 60 * 1000; // a demonstration that runs longer has gone wrong

// Escapes line ends, tabs, quotes and backslashes so that a message of several lines still takes
// one line of output. Other bytes, those of UTF-8 characters included, are copied unchanged.
std::string box_text(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c; break;
        }
    }
    return out + "\"";
}

// The default case expects a number from WM_USER up, since the subtraction is unsigned;
// Player::window_proc passes no others there. An unnamed message seven above the base prints as
// "WM_USER+7".
std::string message_name(uint32_t msg)
{
    switch (msg) {
    case WM_TEST_LOADTM: return "WM_TEST_LOADTM";
    case WM_EXER_LOADTM: return "WM_EXER_LOADTM";
    case WM_DEMO_GOTOFRAME: return "WM_DEMO_GOTOFRAME";
    case WM_DEMO_SETTEXT: return "WM_DEMO_SETTEXT";
    default: return "WM_USER+" + std::to_string(msg - plat::WM_USER);
    }
}

// The low four bits of a message box type hold the button set; icon and other flags lie above them
// and are masked off. Sets not listed count as having OK alone, which agrees with default_answer.
bool has_button(unsigned type, int answer)
{
    switch (type & 0xF) {
    case plat::MB_OKCANCEL: return answer == plat::IDOK || answer == plat::IDCANCEL;
    case plat::MB_YESNOCANCEL: return answer == plat::IDYES || answer == plat::IDNO || answer == plat::IDCANCEL;
    case plat::MB_YESNO: return answer == plat::IDYES || answer == plat::IDNO;
    default: return answer == plat::IDOK;
    }
}

// Yes where the box has such a button, otherwise OK. Both are buttons that has_button accepts for
// the same type, so a default needs no further check.
int default_answer(unsigned type)
{
    switch (type & 0xF) {
    case plat::MB_YESNO:
    case plat::MB_YESNOCANCEL: return plat::IDYES;
    default: return plat::IDOK;
    }
}

int answer_id(DriveAnswer a)
{
    switch (a) {
    case DriveAnswer::Cancel: return plat::IDCANCEL;
    case DriveAnswer::Yes: return plat::IDYES;
    case DriveAnswer::No: return plat::IDNO;
    case DriveAnswer::Ok: break;
    }
    return plat::IDOK;
}

// Compares count, order, ids and texts. Two separators match by being separators; their other
// fields are not looked at.
bool same_items(const plat::Menu& menu, const std::vector<plat::OpenMenuItem>& open)
{
    if (menu.size() != open.size())
        return false;
    for (size_t i = 0; i < open.size(); ++i) {
        const plat::MenuItem& m = menu.items()[i];
        if (m.separator() != open[i].separator || (!m.separator() && (m.id != open[i].id || m.text != open[i].text)))
            return false;
    }
    return true;
}

// The resource number of an open popup menu, found by its items.
int popup_resource(const plat::OpenMenu& open)
{
    // The items of a popup sit in the first submenu of each listed menu. The first match wins, and
    // 0 means that the open menu is none of them.
    for (const CQuestionMenu& m : AllQuestionMenus()) {
        plat::MenuRef sub = m.menu.sub_menu(0);
        if (sub && same_items(*sub, open.items))
            return m.nID;
    }
    return 0;
}

std::optional<std::string> read_all(std::istream& in)
{
    std::string text;
    char buf[65536];
    // The last block is usually short and makes read() fail, so gcount() has to be asked as well
    // or the tail of the input would be lost.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, size_t(in.gcount()));
        // Stops at most one buffer past the limit, so endless input does not fill the memory.
        if (text.size() > DriveLimits::kMaxBytes)
            return text; // the reader refuses it with its own message
    }
    // Reaching the end is the normal way out; just a real read error gives no text.
    if (in.bad())
        return std::nullopt;
    return text;
}

class Session;

// The owner of the frame windows: what the players are to a question, reduced to what a question
// and its demonstration ask of them.
class Player : public plat::Window {
public:
    explicit Player(Session& session) : m_session(session) { }
    // Receives the circle messages of a demonstration from window_proc.
    CDemoRing m_ring;

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override;
    bool pre_translate_message(plat::Message& msg) override
    {
        // Both kinds of key press reach the key hook of this window. An ordinary one returns false
        // and goes on to normal handling, while a system key, such as one pressed with Alt,
        // returns true and counts as dealt with.
        if (msg.message == plat::WM_KEYDOWN) {
            CKeyHookRoute::CallKeyHook(msg, hwnd());
            return false;
        }
        if (msg.message == plat::WM_SYSKEYDOWN) {
            CKeyHookRoute::CallKeyHook(msg, hwnd());
            return true;
        }
        return plat::Window::pre_translate_message(msg);
    }

private:
    Session& m_session;
};

// One run of one question. It keeps references to the arguments and streams, which have to outlive
// it, and the hooks that Run installs point back to it, so they must be gone before it ends.
class Session {
public:
    Session(const DriveArgs& args, std::ostream& out, std::ostream& err) : m_args(args), m_out(out), m_err(err) { }

    int Run(std::vector<DriveAction> actions);

    // Prints what changed since the last look.
    void Observe();
    void Posted(uint32_t msg, uintptr_t wp, intptr_t lp)
    {
        // Looks first, so that changes made before the message are printed ahead of its line.
        Observe();
        m_out << "post " << message_name(msg) << ' ' << wp << ' ' << lp << '\n';
    }

private:
    void Note(int line, const std::string& text)
    {
        m_err << "varnok-drive: ";
        if (line > 0)
            m_err << "line " << line << ": ";
        m_err << text << '\n';
        m_failed = true;
    }
    int Answer(const plat::MessageBoxRecord& box);
    // From the client pixels of the scripts to the screen. m_origin has to be set before actions
    // are queued, as QueueAction converts the points at once.
    plat::Point Screen(plat::Point client) const { return m_origin + client; }
    void Queue(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    void QueueAction(const DriveAction& a, int index);
    void QueueMods(uint8_t mods, bool down);
    void ShowFirstHint();
    void SkipEarlierMethods();
    bool Idle();
    void Screenshot(const std::string& name);
    void Cleanup();

    const DriveArgs& m_args;
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_failed { false };
    // Keeps Observe silent until the question is about to start.
    bool m_started { false };

    Player* m_player { nullptr };
    CFrameMgr* m_question { nullptr };
    plat::Point m_origin {};
    // Input still to come, first in, first out. Idle takes from the front and Cleanup drops what
    // is left.
    std::deque<std::function<void()>> m_steps;
    bool m_demo { false };
    uint64_t m_demoTime { 0 };
    // The answer for the next message box. It is used up by that box, and a second "answer" before
    // any box replaces the first.
    std::optional<DriveAnswer> m_answer;
    int m_answerLine { 0 };

    // What was printed last.
    int64_t m_lastRow { 0 };
    int m_lastFrame { 0 };
    // Empty until the first look, so the first status is printed even when it is 0.
    std::optional<int> m_lastStatus;
    bool m_finishShown { false };
    plat::Hwnd m_lastPopup { plat::kNoWindow };
};

intptr_t Player::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case WM_DEMO_GOTOFRAME:
        // Printed before the replay acts on it, so the "post" line stands ahead of the frame or
        // status lines it causes.
        m_session.Posted(msg, wp, lp);
        CDemoReplay::GotoFrame(wp);
        return 0;
    case WM_DEMO_SETTEXT:
        m_session.Posted(msg, wp, lp);
        CDemoReplay::ApplyText(wp);
        return 0;
    // The two circle messages go to the ring and leave no line in the output.
    case WM_DEMO_CIRCLE:
        m_ring.OnDemoCircle(wp, lp);
        return 0;
    case WM_DEMO_CIRCLE_END:
        m_ring.OnDemoCircleEnd();
        return 0;
    default:
        // Other private messages, from WM_USER up to just below WM_APP, are recorded and go no
        // further. From WM_APP on, the base class handles them.
        if (msg >= plat::WM_USER && msg < plat::WM_APP) {
            m_session.Posted(msg, wp, lp);
            return 0;
        }
        return plat::Window::window_proc(msg, wp, lp);
    }
}

void Session::Observe()
{
    // Before the question starts there is nothing to report: its first frame and status are
    // printed by the first look after the start.
    CFrameMgr* q = m_question;
    if (!q || !m_started)
        return;
    // Picks up the rows added to the table since the last look. The order of the checks fixes the
    // order of the output: methods, frame, status, finish, popup, for changes found in one look.
    if (g_pConnection) {
        try {
            db::Recordset rs(*g_pConnection,
                "select rowid as r, f_fmindex, f_method from tb_op_tm_detail where rowid > ? order by rowid",
                { db::Param(static_cast<long long>(m_lastRow)) });
            while (!rs.eof()) {
                // Moved on row by row, so the next query starts after the last row printed and no
                // method appears twice.
                m_lastRow = rs.get_int64("r").value_or(m_lastRow);
                m_out << "method " << rs.get_int("f_fmindex").value_or(0) << ' ' << rs.get_int("f_method").value_or(0)
                      << '\n';
                rs.move_next();
            }
        } catch (const std::exception& e) {
            // A failed query marks the run as failed, but the checks that follow still take place.
            Note(0, std::string("reading the recorded methods: ") + e.what());
        }
    }
    if (q->m_nCurFrame != m_lastFrame) {
        m_lastFrame = q->m_nCurFrame;
        m_out << "frame " << m_lastFrame << '\n';
    }
    // An empty optional differs from every value, so the first look after the start prints the
    // status whatever it is.
    if (q->m_pTM && m_lastStatus != q->m_pTM->m_nStatus) {
        m_lastStatus = q->m_pTM->m_nStatus;
        m_out << "status " << *m_lastStatus << '\n';
    }
    // The finish dialog is looked for on the last frame. It has to be visible, since a dialog that
    // exists may still be hidden, and "finish" is printed once per run.
    if (!m_finishShown && !q->m_arrFrames.empty()) {
        CFrame* last = q->m_arrFrames.back()->m_pFrame;
        if (last && last->m_pFinishDlg && plat::is_window_visible(last->m_pFinishDlg->hwnd())) {
            m_finishShown = true;
            m_out << "finish\n";
        }
    }
    std::vector<plat::OpenMenu> menus = plat::open_popup_menus();
    // Only the first open menu is followed; a further one opened beside it prints nothing. Having
    // none open is remembered too, so a menu that is opened again after such a look is printed
    // again.
    plat::Hwnd popup = menus.empty() ? plat::kNoWindow : menus.front().hwnd;
    if (popup != m_lastPopup) {
        m_lastPopup = popup;
        if (popup)
            m_out << "popup " << popup_resource(menus.front()) << '\n';
    }
}

// Methods recorded by earlier runs on the same folder are not this run's.
void Session::SkipEarlierMethods()
{
    if (!g_pConnection)
        return;
    try {
        // An aggregate over an empty table still returns one row, with a null in it, hence the
        // fallback to 0.
        db::Recordset rs(*g_pConnection, "select max(rowid) as r from tb_op_tm_detail");
        if (!rs.eof())
            m_lastRow = rs.get_int64("r").value_or(0);
    } catch (const std::exception& e) {
        Note(0, std::string("reading the recorded methods: ") + e.what());
    }
}

int Session::Answer(const plat::MessageBoxRecord& box)
{
    // What led to the box is printed before the box itself.
    Observe();
    m_out << "box " << box_text(box.text) << '\n';
    int answer = default_answer(box.type);
    // An answer from the script is taken if the box has that button. With "answer YES" on a plain
    // OK box, the answer is OK and the script line is noted as a failure. Either way the stored
    // answer is spent, so it cannot reach a later box.
    if (m_answer) {
        int wanted = answer_id(*m_answer);
        if (has_button(box.type, wanted))
            answer = wanted;
        else
            Note(m_answerLine, "the message box has no such button; it was answered with its default");
        m_answer.reset();
    }
    return answer;
}

void Session::QueueMods(uint8_t mods, bool down)
{
    // Without modifiers no step is queued, so no idle turn is spent on nothing.
    if (!mods)
        return;
    Queue([mods, down] {
        const uint32_t keys[] = { plat::VK_SHIFT, plat::VK_CONTROL, plat::VK_MENU };
        const uint8_t bits[] = { kDriveShift, kDriveCtrl, kDriveAlt };
        for (int i = 0; i < 3; ++i) {
            // Keys are released in the reverse order of pressing. For ctrl and alt that means ctrl
            // down, alt down, and later alt up, ctrl up.
            int k = down ? i : 2 - i;
            if (mods & bits[k])
                plat::inject_key(keys[k], down);
        }
    });
}

// Cuts one action into steps and sends nothing itself. The lambdas copy what they need, because
// they run later from Idle.
void Session::QueueAction(const DriveAction& a, int index)
{
    using plat::MouseButton;
    const plat::Point at = Screen(a.at);
    // Each call queues a step of its own, so the program can work through a move or a button
    // change before the next one arrives.
    auto move = [this](plat::Point p) { Queue([p] { plat::inject_mouse_move(p); }); };
    auto button = [this](MouseButton b, bool down) { Queue([b, down] { plat::inject_mouse_button(b, down); }); };
    switch (a.op) {
    case DriveOp::Move:
        move(at);
        break;
    case DriveOp::Click:
    case DriveOp::DblClick:
    case DriveOp::RClick: {
        MouseButton b = a.op == DriveOp::RClick ? MouseButton::Right : MouseButton::Left;
        QueueMods(a.mods, true);
        move(at);
        // A double click is two full presses at the same point, with no step between them that
        // hands out time.
        for (int i = a.op == DriveOp::DblClick ? 2 : 1; i > 0; --i) {
            button(b, true);
            button(b, false);
        }
        QueueMods(a.mods, false);
        break;
    }
    case DriveOp::Down:
        move(at);
        button(MouseButton::Left, true);
        break;
    case DriveOp::Up:
        move(at);
        button(MouseButton::Left, false);
        break;
    case DriveOp::Drag: {
        const plat::Point to = Screen(a.to);
        QueueMods(a.mods, true);
        move(at);
        button(MouseButton::Left, true);
        constexpr int kSteps = 4;
        // Divides after multiplying, so rounding does not add up and the last step lands exactly
        // on the target. From x = 10 to 21 the moves go to 12, 15, 18 and 21.
        for (int i = 1; i <= kSteps; ++i)
            move({ at.x + (to.x - at.x) * i / kSteps, at.y + (to.y - at.y) * i / kSteps });
        button(MouseButton::Left, false);
        QueueMods(a.mods, false);
        break;
    }
    case DriveOp::Key: {
        uint8_t mods = a.mods;
        uint32_t vk = a.vk;
        // The whole chord in one step, as a person types it faster than the program reads it.
        Queue([mods, vk] {
            const uint32_t keys[] = { plat::VK_SHIFT, plat::VK_CONTROL, plat::VK_MENU };
            const uint8_t bits[] = { kDriveShift, kDriveCtrl, kDriveAlt };
            for (int i = 0; i < 3; ++i)
                if (mods & bits[i])
                    plat::inject_key(keys[i], true);
            plat::inject_key(vk, true);
            plat::inject_key(vk, false);
            for (int i = 2; i >= 0; --i)
                if (mods & bits[i])
                    plat::inject_key(keys[i], false);
        });
        break;
    }
    case DriveOp::Type: {
        // Converted once, when the action is queued; parse_line has already refused text that is
        // not valid UTF-8.
        std::u32string text = plat::utf8_to_u32(a.text);
        Queue([text] { plat::inject_text(text); });
        break;
    }
    case DriveOp::Wait: {
        uint32_t ms = a.ms;
        // Hands the program virtual time to use up; the step itself returns without sleeping.
        Queue([ms] { plat::allow_time(ms); });
        break;
    }
    case DriveOp::Choose: {
        uint32_t cmd = a.command;
        int line = a.line;
        Queue([this, cmd, line] {
            // The menus are looked up when the step runs, because the menu is usually opened by a
            // step queued just before and does not exist while queueing.
            std::vector<plat::OpenMenu> menus = plat::open_popup_menus();
            if (menus.empty()) {
                Note(line, "no popup menu is open");
                return;
            }
            // Searches from the last open menu back to the first, and skips separators and items
            // that merely open a submenu.
            for (auto it = menus.rbegin(); it != menus.rend(); ++it)
                for (const plat::OpenMenuItem& item : it->items)
                    if (item.id == cmd && !item.separator && !item.has_submenu) {
                        // Clicks the middle of the item: left 100 and right 181 give x = 140. All
                        // three inputs go out in this one step, while the rectangle just read
                        // still holds.
                        plat::Point c { (item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2 };
                        plat::inject_mouse_move(c);
                        plat::inject_mouse_button(plat::MouseButton::Left, true);
                        plat::inject_mouse_button(plat::MouseButton::Left, false);
                        return;
                    }
            Note(line, "the open popup menu has no command " + std::to_string(cmd));
        });
        break;
    }
    case DriveOp::Dismiss: {
        int line = a.line;
        // Having nothing to close counts as a failure, since the script expected a menu there.
        Queue([this, line] {
            if (plat::open_popup_menus().empty())
                Note(line, "no popup menu is open");
            else
                plat::end_menu();
        });
        break;
    }
    case DriveOp::Answer: {
        DriveAnswer answer = a.answer;
        int line = a.line;
        // Just stores the answer. In a script "answer" therefore has to stand before the action
        // that brings up the box.
        Queue([this, answer, line] {
            m_answer = answer;
            m_answerLine = line;
        });
        break;
    }
    }
    // Queued after the action's own steps, so the picture is taken in a later idle turn than the
    // input. The name counts actions and not script lines: the first action gives 0001.png,
    // however many comments stand above it.
    if (!m_args.screenshots.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "%04d.png", index + 1);
        std::string file = name;
        Queue([this, file] { Screenshot(file); });
    }
}

void Session::Screenshot(const std::string& name)
{
    // A picture that cannot be written is noted and the run goes on.
    if (!m_player || !plat::save_screenshot(m_args.screenshots + "/" + name, m_player->hwnd()))
        Note(0, "cannot write the screenshot " + m_args.screenshots + "/" + name);
}

// As the demonstration commands do: the hint window of frame 1 on its page, blinking.
void Session::ShowFirstHint()
{
    // The current frame has to exist already, so Run calls this after StartQuestion.
    CFrame* f = g_pCurrentFrame;
    CFrameMgr* q = m_question;
    if (!f || q->m_arrFrames.empty())
        return;
    CFrameInfo* info = q->m_arrFrames.front();
    f->PrepareHint();
    // Makes the window only if the frame has none yet and its information holds help lines;
    // otherwise what is there is used.
    if (!f->m_pHelpDlg && !info->m_helpInfo.m_arrLines.empty()) {
        auto* help = new CHelpDlg(info, nullptr); // the question owns it once it is made
        f->m_pHelpDlg = help;
        help->Create(CHelpDlg::kTemplate, f);
        // Kept hidden until the children have been placed, then shown below.
        plat::show_window(help->hwnd(), plat::SW_HIDE);
        f->RepositionChildren();
    }
    if (CHelpDlg* help = f->m_pHelpDlg) {
        plat::show_window(help->hwnd(), plat::SW_SHOW);
        help->Navigate(Globals::PageFilePath(".help1.htm"));
        // Called directly for the first blink, so that it does not wait a full period; the timer
        // set next does the rest.
        f->OnTimer(IDT_BLINK);
        plat::set_timer(f->hwnd(), IDT_BLINK, kBlinkPeriod);
    }
}

// The runtime's idle hook. True means that something was done which may bring new messages, false
// that this session has nothing more to give. Queued steps come first, then time for a
// demonstration, and last the closing of a forgotten menu.
bool Session::Idle()
{
    if (!m_steps.empty()) {
        // Taken off the queue before it runs. If the step leads back into Idle through an inner
        // loop, the next step is at the front there and not this one again.
        std::function<void()> step = std::move(m_steps.front());
        m_steps.pop_front();
        // Prints what the previous step caused before the next one changes anything.
        Observe();
        step();
        return true;
    }
    if (m_demo && CDemoReplay::Current()) {
        // At 250 ms a turn the budget of 1,800,000 ms lasts for 7200 turns. After that the
        // demonstration is cancelled and the run counts as failed.
        if (m_demoTime >= kDemoBudget) {
            Note(0, "the demonstration did not end within " + std::to_string(kDemoBudget / 60000) + " minutes");
            CDemoReplay::CancelCurrent();
            return true;
        }
        m_demoTime += kDemoChunk;
        plat::allow_time(kDemoChunk);
        return true;
    }
    // Nothing more will come: a popup menu left open is dismissed so that its loop can end.
    if (plat::loop_depth() > 1 && !plat::open_popup_menus().empty()) {
        plat::end_menu();
        return true;
    }
    return false;
}

void Session::Cleanup()
{
    // Emptied first, because the idle hook is still installed and the loop run at the end would
    // otherwise carry out the remaining steps.
    m_steps.clear();
    CDemoReplay::CancelCurrent();
    if (m_question) {
        // The question goes before the player window that owns its frames. Clearing the pointer
        // also silences Observe, which may still be called for the messages of the teardown.
        CFrameMgr::DeleteQuestion(m_question);
        m_question = nullptr;
    }
    CFrameMgr::SetLiveQuestion(nullptr);
    g_pCurrentFrame = nullptr;
    if (m_player) {
        CKeyHookRoute::RemoveWindow(m_player->hwnd());
        m_player->destroy_window();
    }
    // A loop that still waits is ignored here, as the result of the run has been settled already.
    try {
        plat::run_until_idle();
    } catch (const plat::LoopStuck&) {
    }
}

int Session::Run(std::vector<DriveAction> actions)
{
    // Declared first so that it is destroyed last, after the player window object below.
    plat::Driver driver; // the headless runtime on the virtual clock
    plat::IdleHook saved_hook = plat::set_idle_hook([this] { return Idle(); });
    plat::MessageBoxDisplay saved_display = plat::set_message_box_display(plat::MessageBoxDisplay::Policy);
    plat::MessageBoxPolicy saved_policy = plat::set_message_box_policy([this](const plat::MessageBoxRecord& b) { return Answer(b); });
    // Looks at the state ahead of the messages passed to this hook as well, which catches changes
    // between two steps. Returning false leaves the message to its normal handling.
    plat::set_app_pre_translate([this](plat::Message&) {
        Observe();
        return false;
    });
    Player player(*this);

    g_strAppDir = m_args.root;
    Globals::OpenConnection();
    Globals::LoadKMFromXML();
    Globals::loadVideoStatus();
    Globals::loadTMStatus();
    Globals::loadTestStatus();
    AddScriptedQuestionClasses();

    int status = kDriveOk;
    // The tool's stand-in for the player runs headless only: its kind is the tool's, in no list.
    plat::CreateParams p(plat::WindowKind("drive player"));
    p.handler = &player;
    p.style = plat::WS_POPUP | plat::WS_VISIBLE;
    p.rect = { 0, 0, kPlayerWidth, kPlayerHeight };
    p.text = "varnok-drive";
    // If the window cannot be made, m_player stays null, no question is created, and the run ends
    // with kDriveNoQuestion.
    if (plat::create_window(p)) {
        m_player = &player;
        CKeyHookRoute::AddWindow(player.hwnd());
        plat::set_active_window(player.hwnd());
        plat::set_focus(player.hwnd());
    }

    try {
        m_question = m_player ? CreateQuestion(&player, 0, 2, m_args.exam ? 0 : 1, m_args.question) : nullptr;
        // No step is queued yet, so this just lets the messages of the creation settle.
        plat::run_until_idle();
        if (!m_question) {
            m_err << "varnok-drive: question " << m_args.question << " cannot be created\n";
            status = kDriveNoQuestion;
        } else if (m_question->m_nFrameCount < 1) {
            m_err << "varnok-drive: question " << m_args.question << " has no frames\n";
            status = kDriveNoQuestion;
        } else {
            CFrameMgr* q = m_question;
            // Scripts count from the client corner of the first frame window, which need not be
            // the corner of the player.
            m_origin = plat::client_to_screen(q->m_arrFrames.front()->m_pFrame->hwnd(), { 0, 0 });
            q->SetOwner(&player);
            q->SetShowHelp(m_args.exam ? 0 : 1);
            q->m_bAutoHelp = m_args.autohelp ? 1 : 0;
            q->m_bExam = m_args.exam ? 1 : 0;
            q->m_tStart = plat::unix_time();
            // Has to come before m_started is set, or the first look would print the methods of
            // earlier runs as well.
            SkipEarlierMethods();
            // Set before StartQuestion, so that what happens during the start is already reported.
            m_started = true;
            q->StartQuestion();
            Observe();
            if (m_args.demo) {
                // Lets Idle hand out time for as long as the replay is running.
                m_demo = true;
                q->m_bDemo = 1;
                ShowFirstHint();
                DemoThreadProc(&player);
            } else {
                // The steps are only lined up here; they run inside run_until_idle below.
                for (size_t i = 0; i < actions.size(); ++i)
                    QueueAction(actions[i], int(i));
            }
            plat::run_until_idle();
        }
    } catch (const plat::LoopStuck&) {
        // Counts as a failed run and not as an abort: the lines printed so far stand, and the end
        // line and the cleanup still follow.
        Note(0, "the program waits for input that the actions do not give");
    }

    if (m_question && status == kDriveOk) {
        Observe();
        if (!m_args.screenshots.empty())
            Screenshot("end.png");
        // Prefers the question that is current at the end, which may not be the one created above.
        CFrameMgr* q = g_pCurrentQuestion ? g_pCurrentQuestion : m_question;
        m_out << "end frame=" << q->m_nCurFrame << " status=" << (q->m_pTM ? q->m_pTM->m_nStatus : 0) << '\n';
    }
    // A failure noted on the way replaces just kDriveOk, so kDriveNoQuestion is kept.
    if (status == kDriveOk && m_failed)
        status = kDriveFailed;

    // Comes while the hooks, the catalogue and the database are still there, as the question and
    // its windows are taken down in it. The shared state is released after that.
    Cleanup();
    plat::set_app_pre_translate(nullptr);
    Globals::FreeCatalogue();
    Globals::CloseConnection();
    g_pConnection = nullptr;
    ClearQuestionClasses();
    plat::clear_menu_resources();
    g_strAppDir.clear();
    // The policy and the idle hook capture this session, so the former ones have to be back before
    // it ends.
    plat::set_message_box_policy(std::move(saved_policy));
    plat::set_message_box_display(saved_display);
    plat::set_idle_hook(std::move(saved_hook));
    return status;
}

// The whole text has to be a number: "12a" and an empty text are refused.
bool parse_number(const std::string& text, int& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

bool parse_drive_args(const std::vector<std::string>& args, DriveArgs& out, std::string& error)
{
    out = {};
    bool have_question = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. An empty value counts as missing.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        // Shared by --question and --dump-script, so giving both, or one of them twice, is refused
        // as a second question.
        auto number = [&] {
            std::string text;
            if (!value(text))
                return false;
            if (have_question) {
                error = "only one question";
                return false;
            }
            if (!parse_number(text, out.question) || out.question < 1) {
                error = "bad question number \"" + text + "\"";
                return false;
            }
            have_question = true;
            return true;
        };
        if (a == "--root") {
            if (!value(out.root))
                return false;
        } else if (a == "--dump-script") {
            out.dump_script = true;
            if (!number())
                return false;
        } else if (a == "--question") {
            if (!number())
                return false;
        } else if (a == "--exam") {
            out.exam = true;
        } else if (a == "--autohelp") {
            out.autohelp = true;
        } else if (a == "--demo") {
            out.demo = true;
        } else if (a == "--actions") {
            if (!value(out.actions))
                return false;
        } else if (a == "--screenshots") {
            if (!value(out.screenshots))
                return false;
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    // The checks on combinations wait until all arguments are read, so the order of the options
    // does not matter.
    if (out.root.empty()) {
        error = "--root DIR is required";
        return false;
    }
    if (!have_question) {
        error = "--question N or --dump-script N is required";
        return false;
    }
    if (out.dump_script && (out.exam || out.autohelp || out.demo || !out.actions.empty() || !out.screenshots.empty())) {
        error = "--dump-script takes no run options";
        return false;
    }
    if (out.demo && !out.actions.empty()) {
        error = "--demo and --actions exclude each other";
        return false;
    }
    return true;
}

int run_drive(const DriveArgs& args, std::ostream& out, std::ostream& err, std::istream& in)
{
    // With the error code, a folder that is missing or cannot be read gives false and no
    // exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(args.root, ec)) {
        err << "varnok-drive: no folder " << args.root << '\n';
        return kDriveBadArguments;
    }
    // Leaves before a session exists, so the dump sets up no runtime and opens no database.
    if (args.dump_script) {
        const CQuestionScript* script = FindQuestionScript(args.question);
        if (!script) {
            err << "varnok-drive: question " << args.question << " has no script\n";
            return kDriveNoQuestion;
        }
        out << ScriptToJson(*script) << '\n';
        return kDriveOk;
    }

    std::vector<DriveAction> actions;
    if (!args.actions.empty()) {
        std::optional<std::string> text;
        if (args.actions == "-") {
            text = read_all(in);
        } else {
            // Binary, so the bytes reach the parser unchanged; it strips the '\r' of Windows line
            // ends itself.
            std::ifstream file(args.actions, std::ios::binary);
            if (file)
                text = read_all(file);
        }
        // No text means that the reading failed. An empty file is a valid script without actions,
        // and the question is then just started.
        if (!text) {
            err << "varnok-drive: cannot read " << args.actions << '\n';
            return kDriveBadArguments;
        }
        // The whole script is checked before anything starts, so a bad line near its end does not
        // leave a half-done run behind.
        DriveScript script = parse_drive_actions(*text);
        if (!script.ok()) {
            err << "varnok-drive: " << (args.actions == "-" ? std::string("actions") : args.actions) << ": line "
                << script.error_line << ": " << script.error << '\n';
            return kDriveBadArguments;
        }
        actions = std::move(script.actions);
    }
    // Made after the script has been accepted, so a refused script leaves no new folder.
    if (!args.screenshots.empty() && !plat::make_folders(args.screenshots)) {
        err << "varnok-drive: cannot make the folder " << args.screenshots << '\n';
        return kDriveBadArguments;
    }
    Session session(args, out, err);
    return session.Run(std::move(actions));
}

int drive_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in)
{
    DriveArgs parsed;
    std::string error;
    // Bad arguments print the reason first and then the usage, both to the error stream, which
    // keeps the normal output free for results.
    if (!parse_drive_args(args, parsed, error)) {
        err << "varnok-drive: " << error << '\n'
            << "usage: varnok-drive --root DIR --dump-script N\n"
               "       varnok-drive --root DIR --question N [--exam] [--autohelp] [--demo] [--actions FILE|-] "
               "[--screenshots DIR]\n";
        return kDriveBadArguments;
    }
    return run_drive(parsed, out, err, in);
}

} // namespace tool
