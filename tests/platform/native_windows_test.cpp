// What the runtime asks of a desktop for its top-level windows, seen on a desktop that records the
// calls: the properties of the native window each role gets, its owner, title and place in front;
// that a window is made, then shown, then given its picture; the whole picture again after a new
// size; the pointer's capture, activation and the session's quit.
#include "control_fixture.h"

#include "platform/base/control_codes.h"
#include "platform/controls/combo.h"
#include "platform/controls/dialog.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/dc.h"
#include "platform/popups/drag_image.h"
#include "platform/popups/menu.h"
#include "platform/popups/tooltip.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "support/recording_backend.h"
#include "support/test_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace plat {
void PrintTo(const NativeTraits& t, std::ostream* os)
{
    static const char* const types[] = { "normal", "menu", "tooltip", "splash" };
    *os << types[int(t.type)] << (t.decorated ? " decorated" : "") << (t.own_frame ? " own-frame" : "")
        << (t.in_task_bar ? " task-bar" : "") << (t.takes_keyboard ? " keyboard" : "") << (t.click_through ? " click-through" : "")
        << (t.close_box ? " close" : "") << (t.minimize_box ? " minimise" : "");
}
} // namespace plat

namespace native_windows_test {

using namespace plat;
using qxvtest::RecordingBackend;

// A driver on a recording desktop of 1024 x 768 (captioned windows get a 4, 24, 4, 4 frame).
struct Desk {
    RecordingBackend* rb { nullptr };
    std::unique_ptr<Driver> drv;

    Desk()
    {
        auto b = std::make_unique<RecordingBackend>(Size { 1024, 768 });
        rb = b.get();
        drv = std::make_unique<Driver>(std::move(b));
    }
};

// A window painted in one colour.
class Plain : public Window {
public:
    ColorRef color { rgb(200, 40, 40) };
    std::vector<uint32_t> closes;
    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        if (msg == WM_PAINT) {
            WindowDC dc = begin_paint(hwnd());
            dc->fill_rect(get_client_rect(hwnd()), color);
            return 0;
        }
        if (msg == WM_CLOSE)
            closes.push_back(msg);
        return Window::window_proc(msg, wp, lp);
    }
};

Hwnd make_plain(Plain& w, Rect r, uint32_t style = WS_POPUP | WS_VISIBLE, WindowRole role = WindowRole::Dialog, uint32_t ex_style = 0,
    Hwnd owner = kNoWindow)
{
    CreateParams p(WindowKind::child());
    p.handler = &w;
    p.parent = owner;
    p.style = style;
    p.ex_style = ex_style;
    p.rect = r;
    p.role = role;
    return create_window(p);
}

DialogTemplate dialog_template(uint32_t style, std::string caption, WindowRole role = WindowRole::Dialog, uint32_t ex_style = 0)
{
    DialogTemplate t(WindowKind::child());
    t.style = style;
    t.ex_style = ex_style;
    t.cx = 120;
    t.cy = 60;
    t.caption = std::move(caption);
    t.role = role;
    return t;
}

// The windows of a program on the recording desktop: a main window with a tool, a combo box and a
// tooltip, and what each row of the table below opens over it.
struct Scene : Desk {
    Dialog main { dialog_template(WS_POPUP | WS_VISIBLE, "主窗口", WindowRole::Main) };
    ctltest::TooltipTool tool;
    Tooltip tip;
    ComboBox combo;
    Dialog tool_window { dialog_template(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, "", WindowRole::Dialog, WS_EX_TOPMOST) };
    Dialog options { dialog_template(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER, "选项") };
    Dialog page { dialog_template(WS_POPUP | DS_CENTER, "") };
    Plain splash;
    ImageListRef pictures;
    Hwnd m { kNoWindow };

    Scene()
    {
        EXPECT_TRUE(main.create(kNoWindow));
        m = main.hwnd();
        set_window_pos(m, HWND_TOP, 0, 0, 800, 600, SWP_NOZORDER);
        tool.tip = &tip;
        qxvtest::make_window(&tool, m, { 20, 20, 120, 60 }, WS_CHILD | WS_VISIBLE);
        tip.create(m);
        tip.add_tool(tool.hwnd(), 1, "提示");
        Hwnd c = combo.create(m, { 200, 20, 350, 200 }, WS_VISIBLE | CBS_DROPDOWNLIST, 1005);
        for (const char* item : { "正常", "溶解", "背后" })
            send_message(c, CB_ADDSTRING, 0, intptr_t(item));
        pictures = ImageList::create(24, 24, ILC_COLOR24, 1, 1);
        pictures->add_masked(Surface(24, 24, argb(0, 0, 255)), rgb(255, 255, 255));
        drv->run();
    }
};

// What the desktop is told of each kind of window.
using Type = NativeTraits::Type;
const NativeTraits kOwnFrame {}; // a normal window drawing its own frame, in the task bar, taking the keyboard
const NativeTraits kOwnedOwnFrame { .in_task_bar = false }; // the same owned: its owner's entry stands for it
const NativeTraits kDecorated { .decorated = true, .own_frame = false, .close_box = true }; // a caption and its close
const NativeTraits kToolFrame { .decorated = true, .own_frame = false, .close_box = true, .minimize_box = true };
const NativeTraits kMenu { .type = Type::Menu, .own_frame = false, .in_task_bar = false, .takes_keyboard = false };
const NativeTraits kTooltip { .type = Type::Tooltip, .own_frame = false, .in_task_bar = false, .takes_keyboard = false, .click_through = true };
const NativeTraits kSplash { .type = Type::Splash, .own_frame = false, .in_task_bar = false, .takes_keyboard = false };

// Each kind of top-level window the program makes, opened by a driver step and ended by later
// steps: the native window the desktop is asked for.
struct RoleCase {
    const char* name;
    std::function<void(Scene&)> open;  // queues the steps that open it (a modal one runs its loop)
    std::function<void(Scene&)> close; // queues the steps that end it
    NativeTraits traits;
    bool owned_by_main;
    bool topmost;
    std::string title;
};

TEST(NativeWindows, EachRoleIsItsKindOfNativeWindowWithItsOwnerTitleAndLayer)
{
    Scene s;
    // The main window: its own frame, free, titled by its text.
    const qxvtest::NativeCall* made = s.rb->created(s.m);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->spec.traits, kOwnFrame);
    EXPECT_EQ(made->spec.owner, kNoWindow);
    EXPECT_FALSE(made->spec.topmost);
    EXPECT_EQ(made->spec.title, "主窗口");

    Menu menu { Menu::item(1, "复制"), Menu::item(2, "粘贴") };
    auto step = [&s](std::function<void()> f) { s.drv->then(std::move(f)); };
    const RoleCase cases[] = {
        { "captioned tool window, always on top, its owner enabled", //
            [&](Scene& x) { step([&x] { x.tool_window.create(x.m); }); },
            [&](Scene& x) { step([&x] { x.tool_window.destroy_window(); }); }, //
            kToolFrame, true, true, "Varnok" },
        { "captioned tool window, always on top, made while a box is up over its owner", //
            [&](Scene& x) { step([&x] { enable_window(x.m, false); x.tool_window.create(x.m); }); },
            [&](Scene& x) { step([&x] { x.tool_window.destroy_window(); enable_window(x.m, true); }); }, //
            kToolFrame, true, true, "Varnok" },
        { "modal dialog with a caption", //
            [&](Scene& x) { step([&x] { x.options.do_modal(x.m); }); },
            [&](Scene& x) { step([&x] { x.options.end_dialog(IDCANCEL); }); }, //
            kDecorated, true, false, "选项" },
        { "modal page without a caption", //
            [&](Scene& x) { step([&x] { x.page.do_modal(x.m); }); },
            [&](Scene& x) { step([&x] { x.page.end_dialog(IDCANCEL); }); }, //
            kOwnedOwnFrame, true, false, "Varnok" },
        { "message box", //
            [&](Scene& x) { step([&x] { message_box(x.m, "已保存。", "提示"); }); },
            [&](Scene& x) { x.drv->key(VK_RETURN); }, //
            kDecorated, true, true, "提示" },
        { "popup menu", //
            [&](Scene& x) { step([&x, &menu] { track_popup_menu(menu, TPM_RETURNCMD, 300, 300, x.m); }); },
            [&](Scene& x) { x.drv->key(VK_ESCAPE); }, //
            kMenu, false, true, "Varnok" },
        { "dropped list", //
            [&](Scene& x) { step([&x] { send_message(x.combo.hwnd(), CB_SHOWDROPDOWN, 1); }); },
            [&](Scene& x) { step([&x] { send_message(x.combo.hwnd(), CB_SHOWDROPDOWN, 0); }); }, //
            kMenu, false, true, "Varnok" },
        { "tooltip", //
            [&](Scene& x) { x.drv->move({ 60, 40 }).advance(Tooltip::kInitialMs); },
            [&](Scene& x) { step([&x] { x.tip.activate(false); }); }, //
            kTooltip, false, true, "Varnok" },
        { "drag image", //
            [&](Scene& x) { step([&x] { begin_drag(x.pictures, 0, { 0, 0 }); drag_enter(x.m, { 400, 300 }); }); },
            [&](Scene& x) { step([&x] { drag_leave(x.m); end_drag(); }); }, //
            kTooltip, false, true, "Varnok" },
        { "splash", //
            [&](Scene& x) { step([&x] { make_plain(x.splash, { 300, 200, 500, 300 }, WS_POPUP | WS_VISIBLE, WindowRole::Splash, WS_EX_TOPMOST); }); },
            [&](Scene& x) { step([&x] { x.splash.destroy_window(); }); }, //
            kSplash, false, true, "Varnok" },
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        s.rb->clear();
        Hwnd h = kNoWindow;
        std::vector<std::string> first_ops;
        qxvtest::NativeCall asked;
        s.drv->batch([&] {
            c.open(s);
            step([&] {
                // The newest native window is the one the row opened.
                std::vector<Hwnd> order = s.rb->creation_order();
                ASSERT_EQ(order.size(), 1u);
                h = order.back();
                asked = *s.rb->created(h);
                first_ops = s.rb->ops(h);
            });
            c.close(s);
        });
        ASSERT_NE(h, kNoWindow);
        EXPECT_EQ(asked.spec.traits, c.traits);
        EXPECT_EQ(asked.spec.owner, c.owned_by_main ? s.m : kNoWindow);
        EXPECT_EQ(asked.spec.topmost, c.topmost);
        EXPECT_EQ(asked.spec.title, c.title);
        // Made hidden, then shown, then given every pixel.
        ASSERT_GE(first_ops.size(), 3u);
        Rect whole { 0, 0, asked.spec.rect.width(), asked.spec.rect.height() };
        EXPECT_EQ(std::vector<std::string>(first_ops.begin(), first_ops.begin() + 3),
            (std::vector<std::string> { "create", "show", "present " + qxvtest::rect_text(whole) }));
        // Ended: the desktop shows it no more.
        const RecordingBackend::Native* n = s.rb->native(h);
        EXPECT_TRUE(!n || !n->shown);
    }
}

// Each native window carries the name of its kind as its creator gave it (a dialog: its template's,
// or its own where one template serves several windows); a top-level window made with the child
// kind is named by its role, class and text, a name no list of kinds holds.
// A window cannot be made without naming its kind: neither the creation's parameters nor a
// dialog template nor a kind can be had without one.
static_assert(!std::is_default_constructible_v<CreateParams>);
static_assert(!std::is_default_constructible_v<DialogTemplate>);
static_assert(!std::is_default_constructible_v<WindowKind>);
static_assert(!std::is_convertible_v<const char*, WindowKind>);

TEST(NativeWindows, EachWindowCarriesTheNameOfItsKind)
{
    Desk d;
    DialogTemplate named = dialog_template(WS_POPUP | WS_VISIBLE | WS_CAPTION, "选项");
    named.kind = WindowKind("options window");
    Dialog from_template { named };
    Dialog own { named };
    own.set_kind(WindowKind("colour window"));
    Dialog unnamed { dialog_template(WS_POPUP | WS_VISIBLE | WS_CAPTION, "选项") };
    Plain plain;
    d.drv->then([&] {
        EXPECT_TRUE(from_template.create(kNoWindow));
        EXPECT_TRUE(own.create(kNoWindow));
        EXPECT_TRUE(unnamed.create(kNoWindow));
        make_plain(plain, { 10, 10, 50, 50 }, WS_POPUP | WS_VISIBLE, WindowRole::Splash);
    });
    d.drv->run();
    auto kind_of = [&](Hwnd h) {
        const qxvtest::NativeCall* made = d.rb->created(h);
        return made ? made->spec.kind : std::string("(no native window)");
    };
    EXPECT_EQ(kind_of(from_template.hwnd()), "options window");
    EXPECT_EQ(kind_of(own.hwnd()), "colour window");
    EXPECT_EQ(kind_of(unnamed.hwnd()), "unnamed dialog of class Dialog \"选项\"");
    EXPECT_EQ(kind_of(plain.hwnd()), "unnamed splash of class Window \"\"");
}

// One window through its life, a step at a time: the calls each step causes.
TEST(NativeWindows, AWindowIsMadeShownRepaintedAfterANewSizeAndRetitledAsItChanges)
{
    Desk d;
    RecordingBackend& rb = *d.rb;
    Plain w;
    Hwnd h = kNoWindow;
    auto picture_is_the_windows = [&] {
        const RecordingBackend::Native* n = rb.native(h);
        ASSERT_NE(n, nullptr);
        Surface want = capture_screen(n->spec.rect);
        ASSERT_EQ(n->picture.width(), want.width());
        ASSERT_EQ(n->picture.height(), want.height());
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                if (n->picture.pixel(x, y) != want.pixel(x, y))
                    FAIL() << "the desktop's picture differs at " << x << "," << y;
    };
    struct Step {
        const char* name;
        std::function<void()> action;
        std::vector<std::string> ops; // the calls about the window, in order
        bool exact;                   // false: the calls begin with these
        bool placed { true };         // false: the window is not placed (the desktop placed it)
    };
    const Step steps[] = {
        { "made hidden: nothing yet", [&] { h = make_plain(w, { 100, 100, 300, 200 }, WS_POPUP); }, {}, true },
        { "shown: made, shown, painted whole, activated", [&] { show_window(h, SW_SHOW); },
            { "create", "show", "present 0,0,200,100", "activate" }, true },
        { "part painted again: that part only", [&] {
             Rect part { 10, 10, 50, 30 };
             w.color = rgb(10, 160, 10);
             invalidate_rect(h, &part, false);
         },
            { "present 10,10,50,30" }, true },
        { "moved", [&] { set_window_pos(h, 0, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, { "place 300,200,500,300" }, false },
        { "a new size: placed, then every pixel again", [&] { set_window_pos(h, 0, 0, 0, 260, 120, SWP_NOMOVE | SWP_NOZORDER); },
            { "place 300,200,560,320", "present 0,0,260,120" }, true },
        { "titled", [&] { set_window_text(h, "新标题"); }, { "title 新标题" }, true },
        { "title taken away: the program's", [&] { set_window_text(h, ""); }, { "title Varnok" }, true },
        { "always on top", [&] { set_window_pos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); },
            { "topmost 1" }, false },
        { "the desktop lost the picture", [&] { native_repaint(h); }, { "present 0,0,260,120" }, true },
        { "the window manager moved it: not sent back", [&] { rb.desktop_moved(h, { 320, 210 }); }, {}, false, false },
        { "the window manager sized it: not sent back, every pixel again", [&] { rb.desktop_resized(h, { 240, 110 }); },
            { "present 0,0,240,110" }, true, false },
        { "hidden", [&] { show_window(h, SW_HIDE); }, { "hide" }, true },
        { "shown again: the same window, painted whole", [&] { show_window(h, SW_SHOW); },
            { "show", "present 0,0,240,110", "activate" }, true },
        { "destroyed", [&] { destroy_window(h); }, { "destroy" }, true },
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        rb.clear();
        d.drv->then(st.action);
        std::vector<std::string> ops = rb.ops(h);
        if (!st.placed) {
            for (const std::string& op : ops)
                EXPECT_NE(op.rfind("place", 0), 0u) << "sent back: " << op;
        }
        if (st.exact)
            EXPECT_EQ(ops, st.ops);
        else if (!st.ops.empty()) {
            ASSERT_GE(ops.size(), st.ops.size());
            EXPECT_EQ(std::vector<std::string>(ops.begin(), ops.begin() + std::ptrdiff_t(st.ops.size())), st.ops);
        }
        if (is_window(h) && is_window_visible(h))
            picture_is_the_windows();
    }
}

// An owned window stays with its owner on the desktop, always on top or not, modal or not: the
// exam's tool window with the main window (also when made while a box is up over it), the question
// picker and a box with the tool window, and a modal dialog of the main window opened while the
// tool window is up, which goes on top of it.
TEST(NativeWindows, AnOwnedWindowStaysWithItsOwnerAlwaysOnTopOrNot)
{
    Scene s;
    Dialog picker { dialog_template(WS_POPUP | WS_VISIBLE, "") };
    Hwnd box = kNoWindow, help = kNoWindow;
    struct Row {
        const char* name;
        std::function<Hwnd()> window;
        std::function<Hwnd()> owner;
        bool topmost;
    };
    auto main_window = [&s] { return s.m; };
    auto tool = [&s] { return s.tool_window.hwnd(); };
    std::vector<Row> rows;
    s.drv->batch([&] {
        s.drv->then([&] {
            enable_window(s.m, false);
            s.tool_window.create(s.m);
            enable_window(s.m, true);
            picker.create(s.tool_window.hwnd());
        });
        s.drv->then([&] { message_box(s.tool_window.hwnd(), "已经到第1题", "不能再向上一题"); });
        s.drv->then([&] {
            box = get_active_window();
            s.options.do_modal(s.m);
        });
        s.drv->then([&] {
            help = s.options.hwnd();
            rows = {
                { "tool window", tool, main_window, true },
                { "picker", [&] { return picker.hwnd(); }, tool, true },
                { "box of the tool window", [&] { return box; }, tool, true },
                { "modal dialog of the main window", [&] { return help; }, main_window, true },
            };
            for (const Row& r : rows) {
                SCOPED_TRACE(r.name);
                const RecordingBackend::Native* n = s.rb->native(r.window());
                ASSERT_NE(n, nullptr);
                EXPECT_TRUE(n->shown);
                EXPECT_EQ(n->spec.owner, r.owner());
                EXPECT_EQ(n->spec.topmost, r.topmost);
            }
            EXPECT_EQ(top_level_windows().front(), help);
            EXPECT_EQ(get_active_window(), help);
            s.options.end_dialog(IDCANCEL);
        });
        s.drv->then([&] { post_message(box, WM_COMMAND, IDOK, 0); });
    });
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_FALSE(is_window(box));
}

// The main window minimised from the desktop: the windows it owns (the exam's tool window, the
// question picker over that) leave the screen with it, whatever the window manager does with owned
// windows itself, and come back in their order when it does, the active one asked for again; a
// window opened for it meanwhile waits for it. A box opened for the minimised main window (a
// lesson's end) brings the main window back first, the rest with it, and shows above them.
TEST(NativeWindows, OwnedWindowsLeaveAndComeBackWithTheirMinimisedOwner)
{
    Scene s;
    RecordingBackend& rb = *s.rb;
    Dialog picker { dialog_template(WS_POPUP | WS_VISIBLE, "") };
    Dialog tips { dialog_template(WS_POPUP | WS_VISIBLE, "") };
    s.drv->then([&] {
        s.tool_window.create(s.m);
        picker.create(s.tool_window.hwnd());
    });
    const Hwnd tool = s.tool_window.hwnd(), pick = picker.hwnd();
    auto shown = [&](Hwnd h) {
        const RecordingBackend::Native* n = rb.native(h);
        return n && n->shown;
    };
    auto calls_of = [&](const std::string& op) {
        std::vector<Hwnd> out;
        for (const qxvtest::NativeCall& c : rb.calls)
            if (c.op == op)
                out.push_back(c.hwnd);
        return out;
    };
    // The owned windows from the bottom up, as they are to come back.
    auto bottom_up = [&](std::vector<Hwnd> owned) {
        std::vector<Hwnd> out;
        for (Hwnd h : top_level_windows())
            if (std::find(owned.begin(), owned.end(), h) != owned.end())
                out.insert(out.begin(), h);
        return out;
    };
    ASSERT_TRUE(shown(tool) && shown(pick));

    rb.clear();
    s.drv->then([&] { rb.desktop_minimized(s.m, true); });
    EXPECT_FALSE(shown(tool));
    EXPECT_FALSE(shown(pick));
    EXPECT_TRUE(shown(s.m)) << "the desktop minimised it: the runtime leaves it to the desktop";
    s.drv->then([&] { tips.create(s.m); });
    ASSERT_TRUE(rb.native(tips.hwnd()));
    EXPECT_FALSE(shown(tips.hwnd())) << "a window opened for the minimised window shows before it";
    // The desktop's word on a window the runtime hid itself is the echo of that hide; the same
    // word twice changes nothing.
    rb.clear();
    s.drv->then([&] {
        rb.desktop_minimized(tool, true);
        rb.desktop_minimized(tool, false);
        rb.desktop_minimized(s.m, true);
    });
    EXPECT_TRUE(calls_of("show").empty());

    rb.clear();
    s.drv->then([&] { rb.desktop_minimized(s.m, false); });
    EXPECT_EQ(calls_of("show"), bottom_up({ tool, pick, tips.hwnd() }));
    Hwnd active = get_active_window();
    EXPECT_EQ(calls_of("activate"), std::vector<Hwnd> { active }) << "the active window takes the keyboard again";

    // A box for the minimised main window.
    Hwnd box = kNoWindow;
    s.drv->then([&] { rb.desktop_minimized(s.m, true); });
    ASSERT_FALSE(shown(tool));
    rb.clear();
    s.drv->batch([&] {
        s.drv->then([&] { message_box(s.m, "文件01.01.avi播放完毕！"); });
        s.drv->then([&] {
            box = get_active_window();
            ASSERT_NE(box, kNoWindow);
            EXPECT_EQ(rb.ops(s.m).front(), "restore");
            EXPECT_FALSE(rb.native(s.m)->minimized);
            std::vector<Hwnd> shows = calls_of("show");
            EXPECT_EQ(shows, bottom_up({ tool, pick, tips.hwnd(), box }));
            EXPECT_EQ(shows.back(), box);
            post_message(box, WM_COMMAND, IDOK, 0);
        });
    });
    EXPECT_FALSE(is_window(box));
    EXPECT_TRUE(shown(tool) && shown(pick) && shown(tips.hwnd()));
}

// The runtime asks the desktop for a window it activates with the desktop's time of the input it
// was handling (a click, a key), so that the window manager can refuse a request older than the
// learner's last action. A restore (a second start of the program) asks for the window again even
// when the runtime holds it active, out of the task bar; a window with a box up gives the box the
// keyboard.
TEST(NativeWindows, ActivationCarriesItsInputsTimeAndARestoreAsksAgain)
{
    Desk d;
    RecordingBackend& rb = *d.rb;
    Plain a, b, box;
    Hwnd ha = kNoWindow, hb = kNoWindow, hbox = kNoWindow;
    d.drv->then([&] {
        ha = make_plain(a, { 0, 0, 200, 100 });
        hb = make_plain(b, { 300, 0, 500, 100 });
    });
    ASSERT_EQ(get_active_window(), hb);
    // Input as the desktop backend injects it, stamped with the desktop's time.
    auto live = [&](uint32_t time, const std::function<void()>& input) {
        d.drv->then([time] {
            set_live_input_source(true);
            set_live_input_time(time);
        });
        input();
        d.drv->then([] { set_live_input_source(false); });
    };
    auto activation_times = [&](Hwnd h) {
        std::vector<uint32_t> times;
        for (const auto& c : rb.calls)
            if (c.hwnd == h && c.op == "activate")
                times.push_back(c.input_time);
        return times;
    };

    rb.clear();
    live(1000, [&] { d.drv->click({ 100, 50 }); });
    EXPECT_EQ(get_active_window(), ha);
    EXPECT_EQ(activation_times(ha), (std::vector<uint32_t> { 1000 })) << "activated by a click";
    rb.clear();
    live(2000, [&] { d.drv->key(VK_SPACE); });
    d.drv->then([&] { set_active_window(hb); });
    EXPECT_EQ(activation_times(hb), (std::vector<uint32_t> { 2000 })) << "activated while a key was handled";

    struct Case {
        const char* name;
        std::function<void()> before;
        Hwnd* keyboard; // the window that ends active
    } cases[] = {
        { "the active window", [] {}, &hb },
        { "a minimised window", [&] { minimize_window(hb); }, &hb },
        { "a window with a box up", [&] {
             enable_window(hb, false);
             hbox = make_plain(box, { 320, 20, 420, 80 }, WS_POPUP | WS_VISIBLE, WindowRole::MessageBox, 0, hb);
             set_active_window(ha);
         }, &hbox },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.drv->then(c.before);
        rb.clear();
        bool asked = false;
        d.drv->then([&] { asked = restore_window(hb); });
        EXPECT_TRUE(asked);
        EXPECT_EQ(get_active_window(), *c.keyboard);
        ASSERT_TRUE(rb.native(hb));
        EXPECT_FALSE(rb.native(hb)->minimized);
        auto ops = rb.ops(hb);
        EXPECT_NE(std::find(ops.begin(), ops.end(), "restore"), ops.end());
        EXPECT_EQ(rb.ops(*c.keyboard).back(), "activate");
        // Nothing more is asked once the loop has presented.
        rb.clear();
        d.drv->advance(10);
        EXPECT_TRUE(activation_times(*c.keyboard).empty());
    }
}

// Windows that appear together are made from the bottom up; the desktop's minimise finds the
// window made; activation and the pointer's capture go over once per change, and what the window
// manager did itself is not sent back to it.
TEST(NativeWindows, OrderMinimiseActivationAndCapture)
{
    Desk d;
    RecordingBackend& rb = *d.rb;
    Plain a, b;
    Hwnd ha = kNoWindow, hb = kNoWindow;
    d.drv->then([&] {
        ha = make_plain(a, { 0, 0, 200, 100 });
        hb = make_plain(b, { 300, 0, 500, 100 });
    });
    EXPECT_EQ(rb.creation_order(), (std::vector<Hwnd> { ha, hb }));
    EXPECT_EQ(rb.ops(hb).back(), "activate");

    // Minimised before any present: the window is made first.
    Plain c;
    Hwnd hc = kNoWindow;
    bool minimised = false;
    rb.clear();
    d.drv->then([&] {
        hc = make_plain(c, { 0, 300, 200, 400 });
        minimised = minimize_window(hc);
    });
    EXPECT_TRUE(minimised);
    ASSERT_FALSE(rb.ops(hc).empty());
    EXPECT_EQ(rb.ops(hc).front(), "create");
    EXPECT_NE(std::find(rb.ops(hc).begin(), rb.ops(hc).end(), "minimize"), rb.ops(hc).end());
    destroy_window(hc);

    auto activations = [&rb](Hwnd h) {
        std::vector<std::string> ops = rb.ops(h);
        return std::count(ops.begin(), ops.end(), "activate");
    };
    rb.clear();
    d.drv->then([&] { set_active_window(ha); });
    EXPECT_EQ(activations(ha), 1);
    rb.clear();
    d.drv->then([&] { native_activated(hb); });
    EXPECT_EQ(get_active_window(), hb);
    EXPECT_EQ(activations(hb), 0) << "the desktop's own activation is not sent back";

    struct CaptureCase {
        const char* name;
        std::function<void()> action;
        std::vector<std::string> ops;
    };
    const CaptureCase captures[] = {
        { "taken", [&] { set_capture(ha); }, { "capture 1" } },
        { "passed to another window", [&] { set_capture(hb); }, {} },
        { "let go", [&] { release_capture(); }, { "capture 0" } },
        { "let go again", [&] { release_capture(); }, {} },
    };
    for (const CaptureCase& cc : captures) {
        SCOPED_TRACE(cc.name);
        rb.clear();
        d.drv->then(cc.action);
        EXPECT_EQ(rb.ops(kNoWindow), cc.ops);
    }
}

// The session asks the program to end: the main window is asked to close as its own close button
// would, whichever windows lie below or above it; with no main window (before it is made, after it
// went), the loops end.
TEST(NativeWindows, QuitRequestClosesTheMainWindowOrEndsTheLoops)
{
    struct Case {
        const char* name;
        std::vector<WindowRole> roles; // made in this order, each above the one before
        int closed;                    // the index of the window asked to close; -1: the loops end
    };
    const Case cases[] = {
        { "the main window alone", { WindowRole::Main }, 0 },
        { "a window made before the main window lies below it", { WindowRole::Dialog, WindowRole::Main }, 1 },
        { "a box over the main window", { WindowRole::Main, WindowRole::MessageBox }, 0 },
        { "no main window: a start-up box", { WindowRole::MessageBox }, -1 },
        { "no window", {}, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d;
        std::vector<std::unique_ptr<Plain>> windows;
        for (WindowRole role : c.roles) {
            windows.push_back(std::make_unique<Plain>());
            int x = 100 * int(windows.size());
            make_plain(*windows.back(), { x, x, x + 300, x + 200 }, WS_POPUP | WS_VISIBLE, role);
        }
        d.drv->run();
        native_quit_requested();
        Message m;
        bool quit = false;
        while (peek_message(m)) {
            if (m.message == WM_QUIT) {
                quit = true;
                break;
            }
            dispatch_message(m);
        }
        EXPECT_EQ(quit, c.closed < 0);
        for (size_t i = 0; i < windows.size(); ++i)
            EXPECT_EQ(windows[i]->closes.size(), int(i) == c.closed ? 1u : 0u) << "window " << i;
    }
}

// A window destroyed in the middle of work (the splash at a press, while the start-up's messages
// wait) stays on the desktop until the loop runs out of work, unless present_now takes it off at
// once; the pixels painted meanwhile go with it.
TEST(NativeWindows, PresentNowTakesADestroyedWindowOffAtOnce)
{
    Desk d;
    Plain splash, under;
    Hwnd hu = make_plain(under, { 0, 0, 400, 300 });
    Hwnd hs = make_plain(splash, { 100, 100, 300, 200 }, WS_POPUP | WS_VISIBLE, WindowRole::Splash, WS_EX_TOPMOST);
    d.drv->run();
    ASSERT_NE(d.rb->native(hs), nullptr);
    d.rb->clear();
    splash.destroy_window();
    under.color = rgb(20, 40, 200);
    invalidate_rect(hu, nullptr, true);
    EXPECT_NE(d.rb->native(hs), nullptr);
    present_now();
    EXPECT_EQ(d.rb->native(hs), nullptr);
    EXPECT_EQ(d.rb->ops(hs), (std::vector<std::string> { "destroy" }));
    d.rb->clear();
    update_window(hu);
    present_now();
    EXPECT_EQ(d.rb->ops(hu), (std::vector<std::string> { "present 0,0,400,300" }));
}

} // namespace native_windows_test
