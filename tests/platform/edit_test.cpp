// Edit boxes: which changes notify, the editing keys, caret placement, the missing width limit and
// the colour request.
#include "control_fixture.h"

#include "platform/base/codepage.h"
#include "platform/base/control_codes.h"
#include "platform/controls/edit.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"

#include <gtest/gtest.h>

namespace edit_test {

using namespace plat;
using namespace ctltest;

// Keeps the two change codes in the order they arrived, duplicates included, and drops the rest of
// what the parent recorded, so a comparison checks both count and order.
std::vector<uint32_t> change_codes(const Parent& p)
{
    std::vector<uint32_t> out;
    for (uint32_t c : p.codes())
        if (c == EN_CHANGE || c == EN_UPDATE)
            out.push_back(c);
    return out;
}

// One change of the text is reported as this pair, EN_UPDATE before EN_CHANGE.
const std::vector<uint32_t> kOneChange { EN_UPDATE, EN_CHANGE };

TEST(Edit, ChangeNotificationRules)
{
    struct Case {
        const char* name;
        uint32_t style;
        std::string initial;
        std::function<void(Driver&, Hwnd)> act;
        // Counts pairs, not single codes: typing "20" gives 2 here and four codes at the parent.
        size_t changes;
        std::string text;
    };
    // Setting the text from the program notifies in a single-line box but not in a multi-line one,
    // while EM_REPLACESEL notifies even there. Input that leaves the text as it was stays silent:
    // with ES_NUMBER, "a1b2" gives two pairs, for "1" and "2".
    const Case cases[] = {
        { "typing, one change per character", 0, "", [](Driver& d, Hwnd) { d.type("20"); }, 2, "20" },
        { "Backspace", 0, "20", [](Driver& d, Hwnd) { d.key(VK_END).key(VK_BACK); }, 1, "2" },
        { "Backspace at the start", 0, "20", [](Driver& d, Hwnd) { d.key(VK_HOME).key(VK_BACK); }, 0, "20" },
        { "Delete", 0, "20", [](Driver& d, Hwnd) { d.key(VK_HOME).key(VK_DELETE); }, 1, "0" },
        { "Delete at the end", 0, "20", [](Driver& d, Hwnd) { d.key(VK_END).key(VK_DELETE); }, 0, "20" },
        { "set text, single-line", 0, "20", [](Driver&, Hwnd e) { set_window_text(e, "30"); }, 1, "30" },
        { "set text, multi-line", ES_MULTILINE, "20", [](Driver&, Hwnd e) { set_window_text(e, "30"); }, 0, "30" },
        { "set selection", 0, "20", [](Driver&, Hwnd e) { send_message(e, EM_SETSEL, 0, -1); }, 0, "20" },
        { "replace selection, multi-line", ES_MULTILINE, "20", [](Driver&, Hwnd e) { send_message(e, EM_SETSEL, 0, 1); send_message(e, EM_REPLACESEL, 0, intptr_t("1")); }, 1, "10" },
        { "read-only", ES_READONLY, "20", [](Driver& d, Hwnd) { d.type("5"); }, 0, "20" },
        { "digits only", ES_NUMBER, "", [](Driver& d, Hwnd) { d.type("a1b2"); }, 2, "12" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hosted<Edit> s({ 10, 10, 110, 30 }, WS_TABSTOP | c.style, 1, c.initial);
        Hwnd e = s.hwnd;
        set_focus(e);
        // The callback finds the new text already in place.
        std::vector<std::string> seen;
        s.parent.on_note = [&](const Note& n) { if (n.code == EN_CHANGE) seen.push_back(get_window_text(e)); };
        c.act(s.drv, e);
        std::vector<uint32_t> want;
        // Two changes become update, change, update, change, so two updates followed by two
        // changes would fail.
        for (size_t i = 0; i < c.changes; ++i)
            want.insert(want.end(), kOneChange.begin(), kOneChange.end());
        EXPECT_EQ(change_codes(s.parent), want);
        EXPECT_EQ(get_window_text(e), c.text);
        // A case without changes leaves the list empty, and back() must not be called on that.
        // Typing "20" records "2" and then "20"; the last one has to be the final text.
        if (!seen.empty()) {
            EXPECT_EQ(seen.back(), c.text);
        }
    }
}

TEST(Edit, EditingKeysMoveTheCaretAndSelection)
{
    struct Case {
        const char* name;
        std::string initial;
        long sel_from, sel_to; // EM_SETSEL before the keys
        std::function<void(Driver&)> keys;
        std::string text;
        // Offsets count characters, not UTF-8 bytes: after "中文", six bytes long, the caret is at
        // 2.
        size_t start, end;
    };
    // In the first case the caret goes from 3 to 1, "X" goes in there and the caret ends at 2.
    // Word jumps stop at the start of a word, so in "hello world" both ctrl+left from 11 and
    // ctrl+shift+right from 0 arrive at 6, past the blank.
    const Case cases[] = {
        { "left twice, then type", "abc", 3, 3, [](Driver& d) { d.key(VK_LEFT).key(VK_LEFT).type("X"); }, "aXbc", 2, 2 },
        { "home, shift+end, type", "abc", 1, 1, [](Driver& d) { d.key(VK_HOME).chord({ VK_SHIFT, VK_END }).type("Z"); }, "Z", 1, 1 },
        { "left collapses a selection to its start", "abc", 0, -1, [](Driver& d) { d.key(VK_LEFT); }, "abc", 0, 0 },
        { "right collapses a selection to its end", "abc", 0, 2, [](Driver& d) { d.key(VK_RIGHT); }, "abc", 2, 2 },
        { "shift+left twice, backspace", "abc", 3, 3, [](Driver& d) { d.chord({ VK_SHIFT, VK_LEFT }).chord({ VK_SHIFT, VK_LEFT }).key(VK_BACK); }, "a", 1, 1 },
        { "ctrl+left jumps a word", "hello world", 11, 11, [](Driver& d) { d.chord({ VK_CONTROL, VK_LEFT }); }, "hello world", 6, 6 },
        { "ctrl+shift+right selects a word", "hello world", 0, 0, [](Driver& d) { d.chord({ VK_CONTROL, VK_SHIFT, VK_RIGHT }); }, "hello world", 0, 6 },
        { "typing replaces the selection", "100%", 0, 3, [](Driver& d) { d.type("50"); }, "50%", 2, 2 },
        { "Chinese text", "", 0, 0, [](Driver& d) { d.type("中文"); }, "中文", 2, 2 },
        { "Enter is no character here", "ab", 2, 2, [](Driver& d) { d.key(VK_RETURN); }, "ab", 2, 2 },
        { "up and down act as left and right", "ab", 1, 1, [](Driver& d) { d.key(VK_DOWN); }, "ab", 2, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No ES_MULTILINE here, which is why Enter adds nothing and Down moves one character to
        // the right.
        Hosted<Edit> s({ 10, 10, 200, 30 }, 0, 1, c.initial);
        Hwnd e = s.hwnd;
        set_focus(e);
        // Sent after the focus change, so the keys start from this selection whatever taking the
        // focus did to it. An end of -1 reaches to the end of the text.
        send_message(e, EM_SETSEL, uintptr_t(c.sel_from), c.sel_to);
        c.keys(s.drv);
        EXPECT_EQ(get_window_text(e), c.text);
        uint32_t a = 0, b = 0;
        send_message(e, EM_GETSEL, uintptr_t(&a), intptr_t(&b));
        EXPECT_EQ(a, c.start);
        EXPECT_EQ(b, c.end);
    }
}

TEST(Edit, MultiLineTakesEnterAndWrapsItsText)
{
    Hosted<Edit> s({ 10, 10, 70, 200 }, ES_MULTILINE, 1);
    Hwnd e = s.hwnd;
    set_focus(e);
    s.drv.type("ab").key(VK_RETURN).type("cd");
    EXPECT_EQ(get_window_text(e), "ab\r\ncd");
    EXPECT_EQ(send_message(e, EM_GETLINECOUNT), 2);
    // Up keeps the column; Home and End stay on the line.
    s.drv.key(VK_UP);
    // CR and LF take one offset each, so "cd" starts at 4 and the caret was at 6, column 2. Up
    // lands on column 2 of the first line, offset 2; Down returns to 6 and Home then goes to 4.
    EXPECT_EQ(s.control.caret(), 2u);
    s.drv.key(VK_DOWN).key(VK_HOME);
    EXPECT_EQ(s.control.caret(), 4u);
    // Backspace at a line's start removes the whole line break.
    s.drv.key(VK_BACK);
    EXPECT_EQ(get_window_text(e), "abcd");
    // A long line wraps at the box's width, at a blank where there is one.
    set_window_text(e, "one two three four five six seven");
    // The 33 characters need far more than two lines in a box 60 px wide; the loose bound keeps
    // the test free of exact glyph widths.
    EXPECT_GT(send_message(e, EM_GETLINECOUNT), 2);
    // In a dialog, Enter goes to the default button unless the edit asks for it.
    Message enter { e, WM_KEYDOWN, VK_RETURN, 0, 0, {} };
    // The key message travels in lParam, so the edit can answer for Enter in particular. Without
    // ES_WANTRETURN it must not claim the key.
    EXPECT_EQ(send_message(e, WM_GETDLGCODE, VK_RETURN, intptr_t(&enter)) & DLGC_WANTALLKEYS, 0);
    Edit wants;
    Hwnd w = wants.create(s.p, { 10, 10, 70, 200 }, WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 2);
    enter.hwnd = w;
    EXPECT_NE(send_message(w, WM_GETDLGCODE, VK_RETURN, intptr_t(&enter)) & DLGC_WANTALLKEYS, 0);
}

// Chinese text wraps between characters, as a line of the window system's edit does: a blank early
// in the line does not push the rest of it to the next line, and punctuation keeps to the character
// before it.
TEST(Edit, MultiLineWrapsChineseBetweenCharacters)
{
    Driver drv;
    Parent parent;
    Hwnd p = make_parent(parent);
    FontRef f = default_gui_font();
    int wc = f->measure("图");
    // The expected starts rely on a blank being narrower than a character. In the first case "请将
    // 图" fills three characters and a blank of a line of four, so "像" no longer fits and starts
    // the next line at 4.
    ASSERT_LT(f->measure(" "), wc);
    struct Case {
        const char* text;
        int chars; // the line's width in Chinese characters
        // Character offsets at which the lines begin. With room for two, "图像，宽度。" could hold "图像"
        // on its first line, but the comma would then start the next; "像" moves down with it,
        // giving "图", "像，", "宽", "度。" and the starts 0, 1, 3, 4.
        std::vector<size_t> starts;
    } cases[] = {
        { "请将 图像宽度改为一百", 4, { 0, 4, 8 } },
        { "图像，宽度。", 2, { 0, 1, 3, 4 } },
        { "（图）像", 3, { 0, 3 } },
        { "图（像）", 3, { 0, 1 } },
        { "图像（ 宽度", 3, { 0, 2, 5 } },
        { "图像 ，宽度", 3, { 0, 1, 4 } },
        { "one two three", 100, { 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Edit edit;
        // The text area is the client area less a margin of 2 on each side.
        Hwnd e = edit.create(p, { 10, 10, 10 + c.chars * wc + 4, 200 }, WS_VISIBLE | ES_MULTILINE, 1, c.text);
        // EM_SETSEL takes character offsets while the text is UTF-8, so the end is counted after
        // decoding.
        size_t n = plat::utf8_to_u32(c.text).size();
        std::vector<size_t> starts { 0 };
        int y = edit.caret_point().y;
        // Walks an empty selection through the text and takes each change of the caret's height as
        // the start of a line. This works because a caret at a wrap point is shown on the new
        // line, not at the end of the old one.
        for (size_t pos = 1; pos <= n; ++pos) {
            send_message(e, EM_SETSEL, pos, intptr_t(pos));
            if (edit.caret_point().y != y) {
                y = edit.caret_point().y;
                starts.push_back(pos);
            }
        }
        EXPECT_EQ(starts, c.starts);
        destroy_window(e);
    }
}

TEST(Edit, ClickPlacesTheCaretAndDoubleClickSelectsAWord)
{
    Hosted<Edit> s({ 10, 10, 200, 30 }, 0, 1, "hello world");
    Hwnd e = s.hwnd;
    FontRef f = default_gui_font();
    int to_w = f->measure("hello w");
    // The margin of 2 plus the width of "hello w" is the gap after "w"; one pixel more still lies
    // nearest to it, so the caret goes to 7.
    Point at = client_to_screen(e, { 2 + to_w + 1, 8 });
    s.drv.click(at);
    EXPECT_EQ(get_focus(), e);
    EXPECT_EQ(s.control.caret(), 7u);
    // The clock moves on first, so that the earlier click does not count towards the double click.
    s.drv.advance(1000).double_click(at);
    EXPECT_EQ(s.control.sel_start(), 6u);
    EXPECT_EQ(s.control.sel_end(), 11u);
    // Shift+click extends from the anchor.
    s.drv.advance(1000).batch([&] {
        s.drv.key_down(VK_SHIFT);
        s.drv.click(client_to_screen(e, { 3, 8 }));
        s.drv.key_up(VK_SHIFT);
    });
    // The double click left the anchor at 6, the start of "world". The click one pixel inside the
    // margin hits offset 0, so the selection now runs from 0 to 6 and "world" is no longer in it.
    EXPECT_EQ(s.control.sel_start(), 0u);
    EXPECT_EQ(s.control.sel_end(), 6u);
}

TEST(Edit, TinyBoxAcceptsAnyLengthAndKeepsTheCaretInView)
{
    // Question 1001's box: 20 px wide, no ES_AUTOHSCROLL.
    Hosted<Edit> s({ 100, 100, 120, 116 }, WS_TABSTOP, 1, "20");
    Hwnd e = s.hwnd;
    set_focus(e);
    // Selects the initial "20", so the typed text replaces it instead of being added to it.
    send_message(e, EM_SETSEL, 0, -1);
    s.drv.type("1234567890abcdef");
    EXPECT_EQ(get_window_text(e), "1234567890abcdef");
    EXPECT_GT(s.control.scroll_x(), 0);
    Point c = s.control.caret_point();
    // The caret point is relative to the visible client area, so after scrolling it must still
    // fall within the 20 px of the box.
    EXPECT_GE(c.x, 0);
    EXPECT_LT(c.x, 20);
    s.drv.key(VK_HOME);
    EXPECT_EQ(s.control.scroll_x(), 0);
}

TEST(Edit, ColoursComeFromTheParentsAnswer)
{
    Hosted<Edit> s({ 10, 10, 110, 30 }, 0, 1, "");
    s.drv.run();
    // The text is empty and the point lies well inside the box, so the pixel shows the background
    // and no glyph or border.
    EXPECT_EQ(window_surface(s.hwnd)->pixel(50, 10), to_pixel(kColorWindow));
    // The program's colour request: a brush of its own (here through reflection on the parent).
    struct Colourful : Parent {
        // A member, because the answer to the colour request is the brush's address, which must
        // stay valid after window_proc has returned.
        Brush brush { false, rgb(0, 200, 0) };
        intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
        {
            if (msg == WM_CTLCOLOREDIT) {
                reinterpret_cast<DC*>(wp)->set_text_color(rgb(255, 0, 0));
                return intptr_t(&brush);
            }
            // Other messages keep the normal parent's handling.
            return Parent::window_proc(msg, wp, lp);
        }
    } green;
    Hwnd g = make_parent(green, { 0, 400, 400, 600 });
    Edit edit2;
    Hwnd e2 = edit2.create(g, { 10, 10, 110, 30 }, WS_VISIBLE, 1, "");
    s.drv.run();
    EXPECT_EQ(window_surface(e2)->pixel(50, 10), to_pixel(rgb(0, 200, 0)));
}

} // namespace edit_test
