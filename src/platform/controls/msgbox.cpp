#include "platform/controls/msgbox.h"

#include "platform/base/control_codes.h"
#include "platform/base/window_kinds.h"
#include "platform/controls/button.h"
#include "platform/controls/control_class.h"
#include "platform/controls/control_draw.h"
#include "platform/controls/dialog.h"
#include "platform/controls/static_ctl.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

namespace plat {

namespace {
std::mutex g_box_mutex;
std::vector<MessageBoxRecord> g_log;
MessageBoxPolicy g_policy;
std::atomic<MessageBoxDisplay> g_display { MessageBoxDisplay::Automatic };

int default_answer(const MessageBoxRecord& box)
{
    switch (box.type & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    default:
        return IDOK;
    }
}

// The answer of a learner who declines a box: Cancel where it has one, else No, else OK.
int declined_answer(unsigned type)
{
    switch (type & 0xF) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

// Set once the run is told to stop: no box waits for the learner any more.
std::atomic<bool> g_declining { false };

constexpr int kCaptionHeight = 20;
constexpr int kEdge = 3;
constexpr int kBoxMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonW = 75;
constexpr int kButtonH = 23;
constexpr int kButtonGap = 6;
constexpr int kMaxTextWidth = 420;
// Room a window manager's title bar takes besides the caption: its icon, its buttons and padding.
constexpr int kFrameTitleExtra = 90;
// Room around the caption in the title strip the box draws itself.
constexpr int kOwnTitleExtra = 16;

struct ButtonSpec {
    int id;
    const char* label;
};

std::vector<ButtonSpec> buttons_of(unsigned type)
{
    switch (type & 0xF) {
    case MB_OKCANCEL: return { { IDOK, "确定" }, { IDCANCEL, "取消" } };
    case MB_YESNOCANCEL: return { { IDYES, "是(&Y)" }, { IDNO, "否(&N)" }, { IDCANCEL, "取消" } };
    case MB_YESNO: return { { IDYES, "是(&Y)" }, { IDNO, "否(&N)" } };
    default: return { { IDOK, "确定" } };
    }
}

// The box: a popup dialog that lays out its text and buttons when it is created. On a desktop the
// window manager gives it its frame and title; elsewhere it draws its own frame and title strip.
uint32_t box_style()
{
    return backend_is_live() ? WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER : WS_POPUP | DS_CENTER;
}

DialogTemplate box_template(const std::string& caption)
{
    DialogTemplate t(window_kind::kMessageBox);
    t.style = box_style();
    t.ex_style = WS_EX_TOPMOST;
    t.cx = 40;
    t.cy = 20;
    t.caption = caption;
    t.role = WindowRole::MessageBox;
    return t;
}

class MessageBoxWindow : public Dialog {
public:
    MessageBoxWindow(const MessageBoxRecord& box)
        : Dialog(box_template(box.caption))
        , m_box(box)
        , m_specs(buttons_of(box.type))
    {
    }

    ~MessageBoxWindow() override { destroy_window(); }

    bool on_init_dialog() override
    {
        Hwnd self = hwnd();
        m_framed = (get_style(self) & WS_CAPTION) == WS_CAPTION;
        const int edge = m_framed ? 0 : kEdge;
        const int caption = m_framed ? 0 : kCaptionHeight;
        FontRef font = default_gui_font();
        DC probe = DC::memory(1, 1);
        probe.set_font(font);
        Rect text = probe.calc_text_rect(m_box.text, { 0, 0, kMaxTextWidth, 4096 }, DT_WORDBREAK | DT_NOPREFIX);
        int icon = (m_box.type & 0xF0) ? kIconSize + kBoxMargin : 0;
        int buttons_w = int(m_specs.size()) * kButtonW + (int(m_specs.size()) - 1) * kButtonGap;
        int caption_w = caption_width();
        int inner_w = std::max({ icon + text.width(), buttons_w, caption_w, 120 });
        int body_h = std::max(text.height(), icon ? kIconSize : 0);
        int w = edge * 2 + kBoxMargin * 2 + inner_w;
        int h = edge * 2 + caption + kBoxMargin + body_h + kBoxMargin + kButtonH + kBoxMargin;

        int top = edge + caption + kBoxMargin;
        m_icon_rect = icon ? Rect::from_xywh(edge + kBoxMargin, top, kIconSize, kIconSize) : Rect {};
        int text_top = top + (body_h - text.height()) / 2;
        m_text.create(self, Rect::from_xywh(edge + kBoxMargin + icon, text_top, text.width() + 2, text.height()),
            WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, -1, m_box.text);
        set_font(m_text.hwnd(), font, false);
        int bx = (w - buttons_w) / 2;
        int by = h - edge - kBoxMargin - kButtonH;
        for (size_t i = 0; i < m_specs.size(); ++i) {
            uint32_t style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON | WS_GROUP : BS_PUSHBUTTON);
            m_buttons[i].create(self, Rect::from_xywh(bx + int(i) * (kButtonW + kButtonGap), by, kButtonW, kButtonH), style,
                m_specs[i].id, m_specs[i].label);
            set_font(m_buttons[i].hwnd(), font, false);
        }
        send_message(self, DM_SETDEFID, uintptr_t(m_specs.front().id), 0);

        // The window manager's frame goes around the laid-out client.
        Rect outer = get_window_rect(self);
        Rect inner = get_client_rect(self);
        w += outer.width() - inner.width();
        h += outer.height() - inner.height();
        // Centre over the owner, or the screen, and stay on it.
        Hwnd owner = get_owner(self);
        Rect around = owner && is_window_visible(owner) ? get_window_rect(owner) : Rect { 0, 0, screen_size().cx, screen_size().cy };
        Size s = screen_size();
        int x = std::clamp(around.left + (around.width() - w) / 2, 0, std::max(0, s.cx - w));
        int y = std::clamp(around.top + (around.height() - h) / 2, 0, std::max(0, s.cy - h));
        set_window_pos(self, HWND_TOPMOST, x, y, w, h, SWP_NOACTIVATE);
        return true;
    }

    // The answer of a learner who declines the box.
    int declining_answer() const { return declined_answer(m_box.type); }
    Hwnd box_owner() const { return m_box.owner; }

    // A button's underlined letter answers the box, with or without Alt (not with Ctrl), as the
    // window system's boxes do; the letter's character never reaches the box.
    bool pre_translate_message(Message& msg) override
    {
        Hwnd self = hwnd();
        if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && self
            && (msg.hwnd == self || is_child(self, msg.hwnd)) && get_key_state(VK_CONTROL) >= 0) {
            for (size_t i = 0; i < m_specs.size(); ++i) {
                if (mnemonic_of(m_specs[i].label) != msg.wparam)
                    continue;
                send_message(self, WM_COMMAND, make_long(uint32_t(m_specs[i].id), BN_CLICKED), intptr_t(m_buttons[i].hwnd()));
                return true;
            }
        }
        return Dialog::pre_translate_message(msg);
    }

    void on_cancel() override
    {
        bool has_cancel = std::any_of(m_specs.begin(), m_specs.end(), [](const ButtonSpec& b) { return b.id == IDCANCEL; });
        if (has_cancel)
            end_dialog(IDCANCEL);
        else if ((m_box.type & 0xF) == MB_OK)
            end_dialog(IDOK);
    }

    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        if (auto done = paint_whole(hwnd(), msg, [this](DC& dc) { paint(dc); }))
            return *done;
        switch (msg) {
        case WM_COMMAND:
            if (hi_word(wp) == BN_CLICKED && (lo_word(wp) == IDYES || lo_word(wp) == IDNO)) {
                end_dialog(int(lo_word(wp)));
                return 0;
            }
            break;
        default:
            break;
        }
        return Dialog::window_proc(msg, wp, lp);
    }

private:
    // The virtual key of the letter after '&' in a label ("是(&Y)": 'Y'), or 0.
    static uintptr_t mnemonic_of(std::string_view label)
    {
        for (size_t i = 0; i + 1 < label.size(); ++i) {
            if (label[i] != '&')
                continue;
            char c = label[i + 1];
            if (c == '&') {
                ++i;
                continue;
            }
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? uintptr_t(c) : 0;
        }
        return 0;
    }

    // The width the caption needs: in the window manager's title bar beside its icon and buttons,
    // or in the box's own title strip.
    int caption_width() const
    {
        DC probe = DC::memory(1, 1);
        probe.set_font(Font::create("宋体", m_framed ? 13 : 12, 700));
        int w = probe.calc_text_rect(m_box.caption, { 0, 0, 4096, 100 }, DT_SINGLELINE | DT_NOPREFIX).width();
        return w + (m_framed ? kFrameTitleExtra : kOwnTitleExtra);
    }

    void paint(DC& dc)
    {
        Rect rc = get_client_rect(hwnd());
        dc.fill_rect(rc, kColor3DFace);
        if (!m_icon_rect.empty())
            paint_icon(dc, m_icon_rect, m_box.type & 0xF0);
        if (m_framed)
            return;
        draw_raised_edge(dc, rc);
        Rect bar { kEdge, kEdge, rc.right - kEdge, kEdge + kCaptionHeight };
        dc.fill_rect(bar, kColorHighlight);
        dc.set_font(Font::create("宋体", 12, 700));
        dc.set_bk_mode(BkMode::Transparent);
        dc.set_text_color(kColorHighlightText);
        dc.draw_text(m_box.caption, bar.inflate(-4, 0), DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }

    static void paint_icon(DC& dc, Rect r, unsigned kind)
    {
        ColorRef fill = kind == MB_ICONERROR ? rgb(200, 30, 30) : kind == MB_ICONWARNING ? rgb(240, 200, 40) : rgb(40, 90, 200);
        const char* mark = kind == MB_ICONERROR ? "X" : kind == MB_ICONWARNING ? "!" : kind == MB_ICONQUESTION ? "?" : "i";
        dc.set_pen(Pen { PenStyle::Solid, 1, kColorWindowText });
        dc.set_brush(Brush { false, fill });
        dc.ellipse(r);
        dc.set_font(Font::create("Arial", 22, 700));
        dc.set_bk_mode(BkMode::Transparent);
        dc.set_text_color(kind == MB_ICONWARNING ? kColorWindowText : kColorHighlightText);
        dc.draw_text(mark, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        dc.set_pen(Pen {});
        dc.set_brush(Brush {});
    }

    MessageBoxRecord m_box;
    std::vector<ButtonSpec> m_specs;
    Static m_text;
    std::array<Button, 3> m_buttons;
    Rect m_icon_rect {};
    bool m_framed { false };
};

// The box windows open now, innermost last (UI thread only).
std::vector<MessageBoxWindow*> g_open;

// A box asked for without an owner belongs to the active window when that is a dialog (the main
// window, a dialog, another box), as the framework's boxes belong to its main window. A plain popup
// that goes by itself (the start-up picture) is no owner: the box would go with it, unanswered.
Hwnd box_owner_for(Hwnd given)
{
    if (given && is_window(given))
        return given;
    Hwnd active = get_active_window();
    return active && dynamic_cast<Dialog*>(window_handler(active)) ? active : kNoWindow;
}

int show_box_window(const MessageBoxRecord& box)
{
    Hwnd owner = box_owner_for(box.owner);
    MessageBoxWindow w(box);
    g_open.push_back(&w);
    struct Forget {
        MessageBoxWindow* w;
        ~Forget() { std::erase(g_open, w); }
    } forget { &w };
    int answer = w.do_modal(owner);
    return answer < 0 ? default_answer(box) : answer;
}

bool use_window()
{
    MessageBoxDisplay d = g_display.load();
    if (d == MessageBoxDisplay::Policy || !runtime_ready())
        return false;
    return d == MessageBoxDisplay::Window || backend_is_live();
}

} // namespace

int message_box(Hwnd owner, std::string_view text, std::string_view caption, unsigned type)
{
    MessageBoxRecord box { owner, std::string(text), std::string(caption), type, 0 };
    if (g_declining) {
        box.answer = declined_answer(type);
    } else if (use_window()) {
        std::function<intptr_t()> show = [&box] { return intptr_t(show_box_window(box)); };
        box.answer = int(call_on_ui_thread(show));
    } else {
        MessageBoxPolicy policy;
        {
            std::lock_guard lock(g_box_mutex);
            policy = g_policy;
        }
        box.answer = policy ? policy(box) : default_answer(box);
    }
    std::lock_guard lock(g_box_mutex);
    g_log.push_back(box);
    return box.answer;
}

int end_message_boxes(Hwnd owner)
{
    int ended = 0;
    for (MessageBoxWindow* w : std::vector<MessageBoxWindow*>(g_open)) {
        if (owner && w->box_owner() != owner)
            continue;
        if (w->is_modal() && w->hwnd() && !w->ended()) {
            w->end_dialog(w->declining_answer());
            ++ended;
        }
    }
    return ended;
}

void decline_message_boxes(bool on)
{
    g_declining = on;
    if (on)
        end_message_boxes();
}

bool message_boxes_declined()
{
    return g_declining;
}

MessageBoxPolicy set_message_box_policy(MessageBoxPolicy policy)
{
    std::lock_guard lock(g_box_mutex);
    std::swap(g_policy, policy);
    return policy;
}

MessageBoxDisplay set_message_box_display(MessageBoxDisplay display)
{
    return g_display.exchange(display);
}

const std::vector<MessageBoxRecord>& message_box_log()
{
    return g_log;
}

void clear_message_box_log()
{
    std::lock_guard lock(g_box_mutex);
    g_log.clear();
}

} // namespace plat
