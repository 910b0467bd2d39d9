// Message boxes: the headless policy, and the modal box window with its owner disabled, also when
// a worker thread asks for it.
#include "control_fixture.h"

#include "platform/base/clock.h"
#include "platform/controls/dialog.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"
#include "platform/runtime/backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace msgbox_test {

using namespace plat;
using namespace ctltest;

// Restores the display mode and the policy, and empties the log.
struct MsgBoxScope {
    MessageBoxDisplay saved;
    explicit MsgBoxScope(MessageBoxDisplay d) : saved(set_message_box_display(d)) { clear_message_box_log(); }
    ~MsgBoxScope()
    {
        set_message_box_display(saved);
        set_message_box_policy(nullptr);
        clear_message_box_log();
    }
};

// A box shown as a window over an owner of its own (800 x 600 at the screen's corner): `steps` run
// one after another while it is open, each once the box has handled what the one before did.
struct OwnedBox {
    Driver drv;
    MsgBoxScope scope { MessageBoxDisplay::Window };
    Parent parent;
    Hwnd owner { make_parent(parent, { 0, 0, 800, 600 }) };
    Hwnd box { kNoWindow }; // the active window at the first step
    int answer { 0 };

    void Show(const char* text, unsigned type, const std::vector<std::function<void()>>& steps,
        const std::string& caption = "Varnok")
    {
        drv.batch([&] {
            drv.then([&] { answer = message_box(owner, text, caption, type); });
            for (size_t i = 0; i < steps.size(); ++i)
                drv.then([&, i] {
                    if (i == 0)
                        box = get_active_window();
                    steps[i]();
                });
        });
    }
};

TEST(MessageBox, HeadlessPolicyAnswersAndRecords)
{
    Driver drv;
    MsgBoxScope scope(MessageBoxDisplay::Automatic);
    EXPECT_EQ(message_box(kNoWindow, "SaveMethod 方法越界"), IDOK);
    EXPECT_EQ(message_box(kNoWindow, "继续?", "Varnok", MB_YESNO), IDYES);
    set_message_box_policy([](const MessageBoxRecord& b) { return (b.type & 0xF) == MB_YESNO ? IDNO : IDOK; });
    EXPECT_EQ(message_box(kNoWindow, "再来?", "标题", MB_YESNO | MB_ICONQUESTION), IDNO);
    const auto& log = message_box_log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].text, "SaveMethod 方法越界");
    EXPECT_EQ(log[0].caption, "Varnok");
    EXPECT_EQ(log[2].caption, "标题");
    EXPECT_EQ(log[2].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(log[2].answer, IDNO);
    EXPECT_EQ(loop_depth(), 0); // no window, no loop
}

TEST(MessageBox, WindowIsModalWithItsOwnerDisabled)
{
    struct Case {
        const char* name;
        unsigned type;
        std::function<void(Hwnd box)> answer;
        int expect;
    };
    const Case cases[] = {
        { "enter on OK", MB_OK, [](Hwnd) { inject_key(VK_RETURN, true); inject_key(VK_RETURN, false); }, IDOK },
        { "escape on OK only", MB_OK | MB_ICONERROR, [](Hwnd) { inject_key(VK_ESCAPE, true); inject_key(VK_ESCAPE, false); }, IDOK },
        { "escape with cancel", MB_OKCANCEL, [](Hwnd) { inject_key(VK_ESCAPE, true); inject_key(VK_ESCAPE, false); }, IDCANCEL },
        { "click no", MB_YESNO, [](Hwnd box) {
             inject_mouse_move(centre(get_dlg_item(box, IDNO)));
             inject_mouse_button(MouseButton::Left, true);
             inject_mouse_button(MouseButton::Left, false);
         }, IDNO },
        { "tab then enter", MB_YESNOCANCEL, [](Hwnd) {
             for (uint32_t k : { uint32_t(VK_TAB), uint32_t(VK_RETURN) }) {
                 inject_key(k, true);
                 inject_key(k, false);
             }
         }, IDNO },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedBox b;
        bool owner_enabled = true;
        b.Show("文件创建失败!", c.type, { [&] {
            owner_enabled = is_window_enabled(b.owner);
            EXPECT_NE(b.box, b.owner);
            EXPECT_EQ(top_level_windows().front(), b.box);
            EXPECT_TRUE(get_window_rect(b.owner).contains(centre(b.box))); // centred over its owner
            EXPECT_EQ(get_parent(get_focus()), b.box); // the default button has the focus
            c.answer(b.box);
        } });
        EXPECT_EQ(b.answer, c.expect);
        EXPECT_FALSE(owner_enabled);
        EXPECT_TRUE(is_window_enabled(b.owner));
        EXPECT_FALSE(is_window(b.box));
        ASSERT_EQ(message_box_log().size(), 1u);
        EXPECT_EQ(message_box_log()[0].answer, c.expect);
        EXPECT_EQ(message_box_log()[0].owner, b.owner);
    }
}

// Each button set's keys: the underlined letters answer (alone or with Alt, never with Ctrl), Esc
// answers Cancel or a lone OK; the other keys leave the box open.
TEST(MessageBox, ButtonLettersAndEscapeAnswerEachButtonSet)
{
    struct Key {
        uint32_t vk;
        uint32_t modifier { 0 };
    };
    struct Case {
        const char* name;
        unsigned type;
        std::vector<Key> ignored; // pressed first: the box stays
        Key answer;
        int expect;
    };
    const Case cases[] = {
        { "yes-no: Y", MB_YESNO | MB_ICONQUESTION, { { VK_ESCAPE }, { 'Y', VK_CONTROL }, { 'C' } }, { 'Y' }, IDYES },
        { "yes-no: N", MB_YESNO, {}, { 'N' }, IDNO },
        { "yes-no: Alt+N", MB_YESNO, {}, { 'N', VK_MENU }, IDNO },
        { "yes-no-cancel: N", MB_YESNOCANCEL, { { 'O' } }, { 'N' }, IDNO },
        { "yes-no-cancel: Y", MB_YESNOCANCEL, {}, { 'Y' }, IDYES },
        { "yes-no-cancel: Esc", MB_YESNOCANCEL, {}, { VK_ESCAPE }, IDCANCEL },
        { "ok-cancel: Esc", MB_OKCANCEL, { { 'Y' }, { 'N' } }, { VK_ESCAPE }, IDCANCEL },
        { "ok: Esc", MB_OK | MB_ICONINFORMATION, { { 'Y' }, { 'N' } }, { VK_ESCAPE }, IDOK },
    };
    auto press = [](Key k) {
        if (k.modifier)
            inject_key(k.modifier, true);
        inject_key(k.vk, true);
        inject_key(k.vk, false);
        if (k.modifier)
            inject_key(k.modifier, false);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedBox b;
        bool open_after_ignored = false;
        b.Show("要保存吗?", c.type,
            { [&] {
                 for (Key k : c.ignored)
                     press(k);
             },
                [&] {
                    open_after_ignored = is_window(b.box) && b.answer == 0;
                    press(c.answer);
                } });
        EXPECT_TRUE(open_after_ignored);
        EXPECT_EQ(b.answer, c.expect);
        EXPECT_FALSE(is_window(b.box));
        EXPECT_TRUE(is_window_enabled(b.owner));
    }
}

// A box with a short text and a long caption is as wide as its title strip needs to show the
// whole caption.
TEST(MessageBox, IsWideEnoughForItsCaption)
{
    OwnedBox b;
    const std::string caption = "不能再向上一题，请从第一题开始";
    int caption_w = 0;
    Rect box_rect;
    b.Show("已经到第1题", MB_OK | MB_ICONERROR,
        { [&] {
            box_rect = get_window_rect(b.box);
            DC probe = DC::memory(1, 1);
            probe.set_font(Font::create("宋体", 12, 700));
            caption_w = probe.calc_text_rect(caption, { 0, 0, 4096, 100 }, DT_SINGLELINE | DT_NOPREFIX).width();
            inject_key(VK_RETURN, true);
            inject_key(VK_RETURN, false);
        } },
        caption);
    EXPECT_GT(caption_w, 150);
    EXPECT_GE(box_rect.width(), caption_w + 8);
}

// A box of a tool window while the main window stays enabled: it takes the keys when it shows,
// also over another active window. When the learner has gone to the main window, a press on the
// disabled tool window or the window manager activating it brings the box back, and Esc or Enter
// then answers it.
TEST(MessageBox, TakesTheKeysWhenShownAndWhenItsDisabledOwnerIsActivated)
{
    struct Case {
        const char* name;
        std::function<void(Hwnd tool)> back; // brings the box back after the main window was clicked
        uint32_t key;
    };
    auto press_on = [](Hwnd h) {
        inject_mouse_move(centre(h));
        inject_mouse_button(MouseButton::Left, true);
        inject_mouse_button(MouseButton::Left, false);
    };
    const Case cases[] = {
        { "shown over the active main window", nullptr, VK_ESCAPE },
        { "press on the disabled tool window", press_on, VK_ESCAPE },
        { "press on the disabled tool window, enter", press_on, VK_RETURN },
        { "window manager activates the tool window", [](Hwnd tool) { native_activated(tool); }, VK_RETURN },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driver drv;
        MsgBoxScope scope(MessageBoxDisplay::Window);
        Parent main_window, tool_window;
        Hwnd m = make_parent(main_window, { 0, 0, 800, 600 });
        Hwnd t = qxvtest::make_window(&tool_window, m, { 820, 300, 1000, 560 }, WS_POPUP | WS_VISIBLE);
        set_active_window(m);
        int answer = 0;
        Hwnd box = kNoWindow;
        bool main_took_it = false;
        drv.batch([&] {
            drv.then([&] { answer = message_box(t, "已经到第1题", "不能再向上一题", MB_OK | MB_ICONERROR); });
            drv.then([&] {
                box = get_active_window();
                EXPECT_NE(box, m);
                EXPECT_NE(box, t);
                EXPECT_TRUE(is_window_enabled(m));
                if (c.back) {
                    press_on(m); // the main window stays usable and takes the keys
                }
            });
            drv.then([&] {
                if (c.back) {
                    main_took_it = get_active_window() == m;
                    c.back(t);
                }
            });
            drv.then([&] {
                EXPECT_EQ(get_active_window(), box);
                inject_key(c.key, true);
                inject_key(c.key, false);
            });
        });
        EXPECT_EQ(answer, IDOK);
        EXPECT_FALSE(is_window(box));
        EXPECT_EQ(main_took_it, c.back != nullptr);
        EXPECT_TRUE(is_window_enabled(t));
    }
}

// A modeless dialog on the screen, active, as the main window is.
DialogTemplate owner_form()
{
    DialogTemplate t(WindowKind::child());
    t.style = WS_POPUP;
    t.cx = 300;
    t.cy = 200;
    return t;
}

TEST(MessageBox, AskedFromAWorkerTheUiThreadShowsItAndTheWorkerWaits)
{
    Driver drv;
    MsgBoxScope scope(MessageBoxDisplay::Window);
    Dialog owner(owner_form());
    ASSERT_TRUE(owner.create(kNoWindow));
    Hwnd o = owner.hwnd();
    show_window(o, SW_SHOW);
    std::atomic<int> answer { 0 };
    Worker worker;
    drv.batch([&] {
        drv.then([&] { worker = Worker([&] { answer = message_box(kNoWindow, "未知的命令: Jump", "Varnok", MB_OK); }); });
        drv.then([&] {
            EXPECT_EQ(answer.load(), 0);
            EXPECT_FALSE(is_window_enabled(o)); // with no owner given, the active window is the owner
            inject_key(VK_RETURN, true);
            inject_key(VK_RETURN, false);
        });
    });
    worker.join();
    EXPECT_EQ(answer.load(), IDOK);
    EXPECT_TRUE(is_window_enabled(o));
}

// A box asked for without an owner belongs to the active dialog. A plain popup that takes the
// activation for a while (a start-up picture) is no owner: the box outlives it and waits for its
// answer.
TEST(MessageBox, WithoutAnOwnerTheActiveDialogOwnsItButAPassingPopupDoesNot)
{
    Driver drv;
    MsgBoxScope scope(MessageBoxDisplay::Window);
    Dialog dlg(owner_form());
    ASSERT_TRUE(dlg.create(kNoWindow));
    show_window(dlg.hwnd(), SW_SHOW);
    bool ownerDisabled = false;
    int answer = 0;
    drv.batch([&] {
        drv.then([&] { answer = message_box(kNoWindow, "over the dialog"); });
        drv.then([&] {
            ownerDisabled = !is_window_enabled(dlg.hwnd());
            inject_key(VK_RETURN, true);
            inject_key(VK_RETURN, false);
        });
    });
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(answer, IDOK);

    auto popup = std::make_unique<Parent>();
    Hwnd p = make_parent(*popup, { 100, 100, 200, 100 });
    set_active_window(p);
    answer = 0;
    bool openAfterThePopup = false;
    drv.batch([&] {
        drv.then([&] { answer = message_box(kNoWindow, "over the popup", "Varnok", MB_YESNO); });
        drv.then([&] { popup.reset(); });
        drv.then([&] {
            openAfterThePopup = answer == 0 && loop_depth() > 0;
            inject_key(VK_RETURN, true); // the learner's answer: Yes, the default button
            inject_key(VK_RETURN, false);
        });
    });
    EXPECT_FALSE(is_window(p));
    EXPECT_TRUE(openAfterThePopup);
    EXPECT_EQ(answer, IDYES);
    EXPECT_TRUE(is_window_enabled(dlg.hwnd()));
}

// Boxes ended from outside (a time limit, the program told to stop): each one of the given owner
// returns the answer of a learner who declines it, the innermost first, and the others stay open.
TEST(MessageBox, EndedFromOutsideAnswerAsDeclined)
{
    Driver drv;
    MsgBoxScope scope(MessageBoxDisplay::Window);
    Parent owner, other;
    Hwnd o = make_parent(owner, { 0, 0, 800, 600 });
    Hwnd p = make_parent(other, { 0, 0, 400, 300 });
    std::vector<std::pair<std::string, int>> answers;
    auto ask = [&](Hwnd h, const char* text, unsigned type) {
        answers.emplace_back(text, message_box(h, text, "Varnok", type));
    };
    int ended_o = 0, ended_all = 0;
    drv.batch([&] {
        drv.then([&] { ask(o, "yes-no", MB_YESNO); });
        drv.then([&] { ask(p, "ok", MB_OK); });
        drv.then([&] { ask(o, "ok-cancel", MB_OKCANCEL); });
        drv.then([&] { ended_o = end_message_boxes(o); });
        drv.then([&] { ended_all = end_message_boxes(); });
    });
    EXPECT_EQ(ended_o, 2);
    EXPECT_EQ(ended_all, 1);
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, int>> { { "ok-cancel", IDCANCEL }, { "ok", IDOK }, { "yes-no", IDNO } }));
    EXPECT_TRUE(is_window_enabled(o));
    EXPECT_TRUE(is_window_enabled(p));
    EXPECT_EQ(end_message_boxes(), 0);

    // Once the program is told to stop no box waits: the open one ends, later ones answer at once
    // (recorded), until waiting is allowed again.
    answers.clear();
    drv.batch([&] {
        drv.then([&] { ask(o, "open", MB_YESNOCANCEL); });
        drv.then([&] {
            decline_message_boxes(true);
            ask(o, "later", MB_YESNO);
            ask(kNoWindow, "later ok", MB_OK);
        });
    });
    decline_message_boxes(false);
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, int>> { { "later", IDNO }, { "later ok", IDOK }, { "open", IDCANCEL } }));
    ASSERT_FALSE(message_box_log().empty());
    EXPECT_EQ(message_box_log().back().text, "open");
    clear_message_box_log();
}

} // namespace msgbox_test
