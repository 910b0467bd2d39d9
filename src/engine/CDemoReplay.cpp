/*
 * Plays the recorded steps of the live question as injected mouse and keyboard input, paced by one
 * timer of a hidden child window. Start creates that window and posts the jump to frame 1; each
 * tick then enters Continue, which runs one queued action, letting BeginStep refill the queue from
 * the next recorded step when it is empty. A lost question or a used-up list leads to BeginEnding,
 * and the tick after that to FinishEnding, which posts the end message and destroys the window.
 * Texts for the player wait in a numbered store outside the replay, so they outlive it.
 */
#include "engine/CDemoReplay.h"

#include "core/Globals.h"
#include "engine/CFrame.h"
#include "engine/CFrameMgr.h"
#include "engine/CRecEvent.h"
#include "engine/EngineMessages.h"
#include "platform/base/codepage.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <map>

namespace {

// Set by Start once the window exists and cleared by the destructor, so it does not outlive the
// object it points to.
CDemoReplay* s_current = nullptr;

constexpr uintptr_t kTimerId = 1;
constexpr int kVkShift = 16;
constexpr int kVkCtrl = 17;
constexpr int kVkAlt = 18;
constexpr uint32_t EM_SETSEL = 0x00B1;
constexpr uint32_t EM_SCROLLCARET = 0x00B7;

// The texts of WM_DEMO_SETTEXT messages on their way: each message carries a number, and its text
// stays here until the player takes it, whatever happens to the question meanwhile.
struct TextStore {
    std::map<uintptr_t, std::string> texts;
    uintptr_t last { 0 };
    static constexpr size_t kMax = 256;

    uintptr_t Put(std::string text)
    {
        // The map is ordered and the numbers grow, so begin() is the oldest text. With 256
        // waiting, the next Put drops that one, and its message will find nothing in TakeText.
        if (texts.size() >= kMax)
            texts.erase(texts.begin());
        texts[++last] = std::move(text);
        return last;
    }
};
TextStore& Texts()
{
    static TextStore store;
    return store;
}

} // namespace

CDemoReplay* CDemoReplay::Start(plat::Window* pPlayer)
{
    // The old replay goes first, so it is cancelled even when the new one cannot start and null is
    // returned.
    CancelCurrent();
    if (!pPlayer || !pPlayer->hwnd())
        return nullptr;
    auto* r = new CDemoReplay();
    plat::CreateParams p(plat::WindowKind::child());
    p.handler = r;
    p.parent = pPlayer->hwnd();
    p.style = plat::WS_CHILD;
    p.text = "DemoReplay";
    if (!plat::create_window(p)) {
        delete r;
        return nullptr;
    }
    s_current = r;
    r->m_hPlayer = pPlayer->hwnd();

    CFrameMgr* q = g_pCurrentQuestion;
    if (q) {
        if (q->m_arrDemoEvents.empty())
            q->LoadDemoScript();
        // The serial, not the pointer, is kept: a later question could be created at the same
        // address.
        r->m_nQuestion = q->GetSerial();
    }
    // Posted, so the player handles it only after Start has gone on; the origin below comes from
    // the frame that is current now.
    plat::post_message(r->m_hPlayer, WM_DEMO_GOTOFRAME, 1, 0);
    CFrame* pFrame = g_pCurrentFrame;
    // Without a question or frame the caller still gets a replay, whose only remaining work is the
    // ending.
    if (!q || !pFrame || !pFrame->hwnd()) {
        r->BeginEnding();
        return r;
    }
    // With module code 1 and the frame's client corner at (200, 100) the origin is (199, 94), and
    // a MoveTo 10,20 goes to (209, 114).
    r->m_ptOrigin = plat::client_to_screen(pFrame->hwnd(), { 0, 0 }) + ModuleCorrection(g_nModuleCode);
    // The first step follows once the player has shown frame 1.
    r->Schedule(0);
    return r;
}

CDemoReplay* CDemoReplay::Current()
{
    return s_current;
}

void CDemoReplay::CancelCurrent()
{
    if (CDemoReplay* r = s_current) {
        // Set before the window goes, so a tick or a Continue still on the stack sees that nothing
        // more may run.
        r->m_bFinished = true;
        r->destroy_window(); // deletes it
    }
}

CDemoReplay::~CDemoReplay()
{
    if (s_current == this)
        s_current = nullptr;
    // A pointer drawn for the replay (where the real one cannot be moved) goes with it.
    plat::end_synthetic_pointer();
}

// A code without a case gets no shift: 3 gives (5, -2), 12 gives (0, 0).
plat::Point CDemoReplay::ModuleCorrection(int nModuleCode)
{
    switch (nModuleCode) {
    case 1:
    case 4:
    case 10:
    case 14:
    case 21:
        return { -1, -6 };
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
    case 28:
        return { 1, -6 };
    case 3:
    case 9:
    case 11:
        return { 5, -2 };
    default:
        return { 0, 0 };
    }
}

// The serial test catches a replaced question, the last test one that is still current but about
// to be deleted. Callers must test this before they use g_pCurrentQuestion, which may be null.
bool CDemoReplay::QuestionIsLive() const
{
    CFrameMgr* q = g_pCurrentQuestion;
    return q && q->GetSerial() == m_nQuestion && !q->IsDeletePending();
}

void CDemoReplay::Schedule(uint32_t ms)
{
    // The runtime's timers have a shortest period; a wait of 0 means "when the queue has run dry".
    plat::set_timer(hwnd(), kTimerId, ms);
}

intptr_t CDemoReplay::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    if (msg == plat::WM_TIMER && wparam == kTimerId) {
        // Makes the timer one-shot. It must stop before OnTick, which may set it again with a new
        // wait or destroy the window.
        plat::kill_timer(hwnd(), kTimerId);
        OnTick();
        return 0;
    }
    return plat::Window::window_proc(msg, wparam, lparam);
}

// The object owns itself and ends with its window, so no member may be touched after
// destroy_window.
void CDemoReplay::post_nc_destroy()
{
    delete this;
}

void CDemoReplay::OnTick()
{
    if (m_bFinished)
        return;
    // The tick that BeginEnding ordered must not start another step.
    if (m_bEnding) {
        FinishEnding();
        return;
    }
    Continue();
}

// Performs at most one action per tick. The loop repeats only after BeginStep, so a step that
// queued nothing, such as one of an unknown type, is passed over within the same tick. A LeftClick
// takes four ticks: rings 5, 15 and 19, each followed by 100 ms, then the click.
void CDemoReplay::Continue()
{
    // Kept on the stack, because hwnd() cannot be asked once an action has deleted this object.
    const plat::Hwnd self = hwnd();
    while (true) {
        if (m_actions.empty()) {
            BeginStep();
            if (m_bEnding)
                return;
            continue;
        }
        // Tested for every action, since the question can go during the waits inside a step.
        if (!QuestionIsLive()) {
            m_actions.clear();
            BeginEnding();
            return;
        }
        // Moved out and popped first: running it may delete the replay and m_actions with it.
        Action a = std::move(m_actions.front());
        m_actions.pop_front();
        a.run();
        // The action's input may have ended everything (the player gone, a new replay started).
        if (!plat::is_window(self) || m_bFinished)
            return;
        // An action with wait 0 still gives up the tick when others follow, so its input is
        // handled before them. A wait also counts after the last action: a final Delay 500 holds
        // the ending back by 500 ms.
        if (!m_actions.empty() || a.wait > 0) {
            Schedule(a.wait);
            return;
        }
        // The step is over and waits for nothing: the next one comes when the queue has run dry,
        // but a replay that has nothing left ends right away.
        CFrameMgr* q = g_pCurrentQuestion;
        if (!QuestionIsLive() || m_nStep >= q->m_arrDemoEvents.size()) {
            BeginEnding();
            return;
        }
        Schedule(0);
        return;
    }
}

void CDemoReplay::BeginStep()
{
    CFrameMgr* q = g_pCurrentQuestion;
    if (!QuestionIsLive() || m_nStep >= q->m_arrDemoEvents.size()) {
        BeginEnding();
        return;
    }
    AppendStep(*q->m_arrDemoEvents[m_nStep++]);
}

// Leaves the ring showing; the caller must queue an action that sends WM_DEMO_CIRCLE_END. Each
// radius is sent, so the player has handled it before the 100 ms start.
void CDemoReplay::AppendRing()
{
    const plat::Hwnd player = m_hPlayer;
    for (uintptr_t radius : { 5u, 15u, 19u })
        m_actions.push_back({ [player, radius] { plat::send_message(player, WM_DEMO_CIRCLE, radius, 0); }, kRingStep });
}

void CDemoReplay::Key(int vk, int scan, bool down)
{
    plat::inject_key(uint32_t(vk) & 0xFF, down, uint32_t(scan) & 0xFF);
}

// Only queues; nothing is injected here. The lambdas copy the step's values, because the step
// belongs to the question, which may be gone when they run.
void CDemoReplay::AppendStep(const CRecEvent& step)
{
    using plat::MouseButton;
    const plat::Hwnd player = m_hPlayer;
    auto button = [](MouseButton b, bool down) { return [b, down] { plat::inject_mouse_button(b, down); }; };
    auto ringEnd = [player] { plat::send_message(player, WM_DEMO_CIRCLE_END, 0, 0); };
    const int x = step.m_nX;
    const int y = step.m_nY;
    switch (step.m_nType) {
    case CRecEvent::Delay:
        // The limit comes before the cast: -1 as unsigned would wait 4294967295 ms.
        m_actions.push_back({ [] {}, uint32_t(std::max(y, 0)) });
        break;
    case CRecEvent::MoveTo: {
        plat::Point at = m_ptOrigin + plat::Point { x, y };
        m_actions.push_back({ [at] { plat::set_cursor_pos(at); }, 0 });
        break;
    }
    case CRecEvent::LeftDown:
    case CRecEvent::RightDown: {
        MouseButton b = step.m_nType == CRecEvent::LeftDown ? MouseButton::Left : MouseButton::Right;
        AppendRing();
        // The ring's end is sent in the same action, ahead of the press, so the player handles it
        // before the button goes down.
        m_actions.push_back({ [ringEnd, b] {
                                 ringEnd();
                                 plat::inject_mouse_button(b, true);
                             },
            0 });
        break;
    }
    case CRecEvent::LeftUp:
        m_actions.push_back({ button(MouseButton::Left, false), 0 });
        break;
    case CRecEvent::RightUp:
        m_actions.push_back({ button(MouseButton::Right, false), 0 });
        break;
    case CRecEvent::LeftClick:
    case CRecEvent::LeftDoubleClick: {
        bool twice = step.m_nType == CRecEvent::LeftDoubleClick;
        AppendRing();
        m_actions.push_back({ [ringEnd] {
                                 ringEnd();
                                 plat::inject_mouse_button(MouseButton::Left, true);
                                 plat::inject_mouse_button(MouseButton::Left, false);
                             },
            twice ? kDoubleClickGap : 0u });
        // The second click is an action of its own, so the first is handled before it and the 10
        // ms lie between them.
        if (twice)
            m_actions.push_back({ [] {
                                     plat::inject_mouse_button(MouseButton::Left, true);
                                     plat::inject_mouse_button(MouseButton::Left, false);
                                 },
                0 });
        break;
    }
    case CRecEvent::RightClick:
        m_actions.push_back({ [] {
                                 plat::inject_mouse_button(MouseButton::Right, true);
                                 plat::inject_mouse_button(MouseButton::Right, false);
                             },
            0 });
        break;
    case CRecEvent::KeyDown:
    case CRecEvent::KeyUp: {
        bool down = step.m_nType == CRecEvent::KeyDown;
        m_actions.push_back({ [this, x, y, down] {
                                 Key(x, y, down);
                                 // Ctrl, Shift and Alt are tracked apart from m_keysDown, so that
                                 // BeginEnding can release them after all other keys.
                                 bool* mark = x == kVkCtrl ? &m_bCtrl : x == kVkShift ? &m_bShift : x == kVkAlt ? &m_bAlt : nullptr;
                                 if (mark) {
                                     *mark = down;
                                     return;
                                 }
                                 int vk = x & 0xFF;
                                 auto it = std::find_if(m_keysDown.begin(), m_keysDown.end(),
                                     [vk](const auto& k) { return k.first == vk; });
                                 // A repeated KeyDown adds no second entry, so the ending releases
                                 // the key once; a KeyUp without an entry changes nothing here.
                                 if (down && it == m_keysDown.end())
                                     m_keysDown.push_back({ vk, y });
                                 else if (!down && it != m_keysDown.end())
                                     m_keysDown.erase(it);
                             },
            0 });
        break;
    }
    case CRecEvent::InputFocus: {
        std::string text = step.m_pszText;
        m_actions.push_back({ [player, text] {
                                 // The text enters the store when the action runs, not when it is
                                 // queued, so actions cleared by an ending leave no text behind.
                                 plat::post_message(player, WM_DEMO_SETTEXT, Texts().Put(text), 0);
                             },
            0 });
        break;
    }
    case CRecEvent::Goto:
        // Widening through int64_t keeps the sign: -1 reaches GotoFrame as -1 again.
        m_actions.push_back({ [player, y] { plat::post_message(player, WM_DEMO_GOTOFRAME, uintptr_t(int64_t(y)), 0); }, 0 });
        break;
    default:
        break;
    }
}

void CDemoReplay::BeginEnding()
{
    m_bEnding = true;
    m_actions.clear();
    // Every key the replay left down comes up, so no later key-state test sees it held.
    for (auto [vk, scan] : m_keysDown)
        Key(vk, scan, false);
    m_keysDown.clear();
    // Modifiers come up after the other keys: with Ctrl and A held, A is released while Ctrl is
    // still down.
    if (m_bCtrl)
        Key(kVkCtrl, 1, false);
    if (m_bShift)
        Key(kVkShift, 1, false);
    if (m_bAlt)
        Key(kVkAlt, 1, false);
    m_bCtrl = m_bShift = m_bAlt = false;
    Schedule(kEndDelay);
}

void CDemoReplay::FinishEnding()
{
    CFrameMgr* q = g_pCurrentQuestion;
    // The choice follows the question that is live now, which need not be the one replayed; with
    // none, the exercise message is posted.
    uint32_t msg = q && q->m_bExam ? WM_TEST_LOADTM : WM_EXER_LOADTM;
    if (plat::is_window(m_hPlayer))
        plat::post_message(m_hPlayer, msg, 0, kLoadTmDemoEnded);
    m_bFinished = true;
    destroy_window(); // deletes it
}

// Taking removes the text, so a second call with the same number gives nullopt, which differs from
// a text that is empty.
std::optional<std::string> CDemoReplay::TakeText(uintptr_t wParam)
{
    auto& texts = Texts().texts;
    auto it = texts.find(wParam);
    if (it == texts.end())
        return std::nullopt;
    std::string text = std::move(it->second);
    texts.erase(it);
    return text;
}

void CDemoReplay::ApplyText(uintptr_t wParam)
{
    // Taken before the focus is tested, so without a focused window the text is dropped rather
    // than left in the store.
    std::optional<std::string> text = TakeText(wParam);
    plat::Hwnd focus = plat::get_focus();
    if (!text || !focus)
        return;
    plat::set_window_text(focus, *text);
    plat::WindowClass* cls = plat::get_window_class(focus);
    if (cls && plat::iequals_ascii(cls->name, "Edit")) {
        // The caret position counts characters, not UTF-8 bytes: one three-byte character between
        // two letters gives 3, not 5. Equal start and end select nothing.
        size_t len = plat::utf8_to_u32(*text).size();
        plat::send_message(focus, EM_SETSEL, len, intptr_t(len));
        plat::send_message(focus, EM_SCROLLCARET, 0, 0);
    }
}

void CDemoReplay::GotoFrame(uintptr_t wParam)
{
    CFrameMgr* q = g_pCurrentQuestion;
    if (!q)
        return;
    if (wParam)
        q->GoToFrame(int(int64_t(wParam)));
    else
        CFrameMgr::AdvanceCurrentQuestion();
}

int DemoThreadProc(plat::Window* pPlayer)
{
    CDemoReplay::Start(pPlayer);
    return 0;
}
