/*
 * Compile-time vocabulary for window code: groups of integer constants, then small constexpr
 * functions that pack two 16-bit halves into one message parameter and take them apart again.
 * Nothing here keeps state. The types follow the place a value travels in: uint32_t for messages,
 * styles and key codes, uintptr_t for wParam values and window positions, intptr_t for answers to
 * messages, which may be negative. Some names share a number, so the group a value belongs to
 * decides its meaning, and a switch cannot list two names of the same number.
 */
#pragma once
// Message numbers, virtual keys, styles and flags, numbered as the window system numbers them:
// the program's code and its data (demonstration scripts, frame scripts) use these values.
#include <cstdint>

namespace plat {

// Messages.
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_ENABLE = 0x000A;
constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_GETTEXT = 0x000D;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_SYSCOLORCHANGE = 0x0015;
constexpr uint32_t WM_SHOWWINDOW = 0x0018;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_MOUSEACTIVATE = 0x0021;
constexpr uint32_t WM_NEXTDLGCTL = 0x0028;
constexpr uint32_t WM_DRAWITEM = 0x002B;
constexpr uint32_t WM_SETFONT = 0x0030;
constexpr uint32_t WM_GETFONT = 0x0031;
constexpr uint32_t WM_WINDOWPOSCHANGED = 0x0047;
constexpr uint32_t WM_NOTIFY = 0x004E;
constexpr uint32_t WM_CONTEXTMENU = 0x007B;
constexpr uint32_t WM_NCDESTROY = 0x0082;
constexpr uint32_t WM_NCHITTEST = 0x0084;
constexpr uint32_t WM_GETDLGCODE = 0x0087;
// Lower end of the keyboard range and not a message of its own: it equals WM_KEYDOWN, so a switch
// with both as cases does not compile.
constexpr uint32_t WM_KEYFIRST = 0x0100;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_DEADCHAR = 0x0103;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
// Inclusive upper end of the keyboard range; it lies past WM_SYSCHAR (0x0106), the highest key
// message named here.
constexpr uint32_t WM_KEYLAST = 0x0109;
constexpr uint32_t WM_INITDIALOG = 0x0110;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_HSCROLL = 0x0114;
constexpr uint32_t WM_VSCROLL = 0x0115;
constexpr uint32_t WM_INITMENUPOPUP = 0x0117;
constexpr uint32_t WM_MENUSELECT = 0x011F;
constexpr uint32_t WM_ENTERIDLE = 0x0121;
// The colour requests run without a gap from here to WM_CTLCOLORSTATIC, so they can be tested as
// one range.
constexpr uint32_t WM_CTLCOLORMSGBOX = 0x0132;
constexpr uint32_t WM_CTLCOLOREDIT = 0x0133;
constexpr uint32_t WM_CTLCOLORLISTBOX = 0x0134;
constexpr uint32_t WM_CTLCOLORBTN = 0x0135;
constexpr uint32_t WM_CTLCOLORDLG = 0x0136;
constexpr uint32_t WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr uint32_t WM_CTLCOLORSTATIC = 0x0138;
// Lower end of the mouse range, the same number as WM_MOUSEMOVE. The range ends at WM_MOUSELAST,
// so WM_MOUSEHOVER and WM_MOUSELEAVE (0x02A1 and 0x02A3) fall outside it and need their own test.
constexpr uint32_t WM_MOUSEFIRST = 0x0200;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
// By the window system's rules this comes in place of the second WM_LBUTTONDOWN, and only to
// windows whose class has CS_DBLCLKS.
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
// The window system puts the wheel's movement in the high half of wParam as a signed number.
// hi_word gives it unsigned, so a step of -120 reads as 65416 until it is cast to int16_t. The
// position in lParam is in screen coordinates, unlike that of the button messages.
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_MOUSEHWHEEL = 0x020E;
constexpr uint32_t WM_MOUSELAST = 0x020E;
constexpr uint32_t WM_ENTERMENULOOP = 0x0211;
constexpr uint32_t WM_EXITMENULOOP = 0x0212;
constexpr uint32_t WM_CAPTURECHANGED = 0x0215;
constexpr uint32_t WM_MOUSEHOVER = 0x02A1;
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
constexpr uint32_t WM_CANCELMODE = 0x001F;
// By convention the numbers from here up to WM_APP belong to a window class for its own messages,
// so the same number can mean different things to two classes; those from WM_APP on belong to the
// application.
constexpr uint32_t WM_USER = 0x0400;
constexpr uint32_t WM_APP = 0x8000;

// WM_ACTIVATE states.
constexpr uintptr_t WA_INACTIVE = 0;
constexpr uintptr_t WA_ACTIVE = 1;
constexpr uintptr_t WA_CLICKACTIVE = 2;

// Hit-test answers.
constexpr intptr_t HTTRANSPARENT = -1;
constexpr intptr_t HTNOWHERE = 0;
constexpr intptr_t HTCLIENT = 1;
constexpr intptr_t HTCAPTION = 2;
// WM_MOUSEACTIVATE answers.
constexpr intptr_t MA_ACTIVATE = 1;
// The two answers with EAT also discard the mouse message that caused the activation; the other
// two let it through.
constexpr intptr_t MA_ACTIVATEANDEAT = 2;
constexpr intptr_t MA_NOACTIVATE = 3;
constexpr intptr_t MA_NOACTIVATEANDEAT = 4;

// Mouse key flags in wParam of mouse messages.
constexpr uintptr_t MK_LBUTTON = 0x0001;
constexpr uintptr_t MK_RBUTTON = 0x0002;
constexpr uintptr_t MK_SHIFT = 0x0004;
constexpr uintptr_t MK_CONTROL = 0x0008;
constexpr uintptr_t MK_MBUTTON = 0x0010;

// Window styles.
constexpr uint32_t WS_OVERLAPPED = 0x00000000;
// WS_OVERLAPPED is zero and cannot be tested with &; a window is overlapped when neither WS_POPUP
// nor WS_CHILD is set.
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_MINIMIZE = 0x20000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
// Two bits, WS_BORDER | WS_DLGFRAME. Compare the whole mask, (style & WS_CAPTION) == WS_CAPTION,
// since a plain & is also nonzero for a window with just a border.
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_DLGFRAME = 0x00400000;
constexpr uint32_t WS_VSCROLL = 0x00200000;
constexpr uint32_t WS_HSCROLL = 0x00100000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
// A top-level window's minimise button (the same bit as WS_GROUP, which only children use).
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
// The WS_EX_ values belong to the separate extended style word. Mixed into the ordinary one they
// would mean something else: WS_EX_CONTROLPARENT has the same number as WS_TABSTOP.
constexpr uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr uint32_t WS_EX_TRANSPARENT = 0x00000020;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080;
constexpr uint32_t WS_EX_CONTROLPARENT = 0x00010000;

// Class styles.
constexpr uint32_t CS_VREDRAW = 0x0001;
constexpr uint32_t CS_HREDRAW = 0x0002;
constexpr uint32_t CS_DBLCLKS = 0x0008;
constexpr uint32_t CS_SAVEBITS = 0x0800;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
// These commands are plain numbers, not bits: SW_SHOWMAXIMIZED (3) is not a combination of 1 and
// 2, so compare them with ==.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SetWindowPos flags and z-order positions.
constexpr uint32_t SWP_NOSIZE = 0x0001;
// The SWP_NO flags switch parts of the call off, so flags of 0 ask for a move, a resize, a new
// z-order position and activation all at once.
constexpr uint32_t SWP_NOMOVE = 0x0002;
constexpr uint32_t SWP_NOZORDER = 0x0004;
constexpr uint32_t SWP_NOREDRAW = 0x0008;
constexpr uint32_t SWP_NOACTIVATE = 0x0010;
constexpr uint32_t SWP_SHOWWINDOW = 0x0040;
constexpr uint32_t SWP_HIDEWINDOW = 0x0080;
constexpr uint32_t SWP_NOOWNERZORDER = 0x0200;
// These four stand where a window handle could, so no real window may have one of these values;
// HWND_TOP is also the null handle.
constexpr uintptr_t HWND_TOP = 0;
constexpr uintptr_t HWND_BOTTOM = 1;
constexpr uintptr_t HWND_TOPMOST = uintptr_t(-1);
constexpr uintptr_t HWND_NOTOPMOST = uintptr_t(-2);

// TrackMouseEvent flags.
constexpr uint32_t TME_HOVER = 0x00000001;
constexpr uint32_t TME_LEAVE = 0x00000002;
// Combined with TME_HOVER or TME_LEAVE to withdraw that request.
constexpr uint32_t TME_CANCEL = 0x80000000;
// Not a flag but a hover time: it asks for the system's default delay.
constexpr uint32_t HOVER_DEFAULT = 0xFFFFFFFF;

// Virtual keys.
constexpr uint32_t VK_LBUTTON = 0x01;
constexpr uint32_t VK_RBUTTON = 0x02;
constexpr uint32_t VK_CANCEL = 0x03;
constexpr uint32_t VK_MBUTTON = 0x04;
constexpr uint32_t VK_BACK = 0x08;
constexpr uint32_t VK_TAB = 0x09;
constexpr uint32_t VK_CLEAR = 0x0C;
constexpr uint32_t VK_RETURN = 0x0D;
// VK_SHIFT, VK_CONTROL and VK_MENU (the Alt key) do not tell left from right; the codes from
// VK_LSHIFT to VK_RMENU do.
constexpr uint32_t VK_SHIFT = 0x10;
constexpr uint32_t VK_CONTROL = 0x11;
constexpr uint32_t VK_MENU = 0x12;
constexpr uint32_t VK_PAUSE = 0x13;
constexpr uint32_t VK_CAPITAL = 0x14;
constexpr uint32_t VK_ESCAPE = 0x1B;
constexpr uint32_t VK_SPACE = 0x20;
constexpr uint32_t VK_PRIOR = 0x21;
constexpr uint32_t VK_NEXT = 0x22;
constexpr uint32_t VK_END = 0x23;
constexpr uint32_t VK_HOME = 0x24;
constexpr uint32_t VK_LEFT = 0x25;
constexpr uint32_t VK_UP = 0x26;
constexpr uint32_t VK_RIGHT = 0x27;
constexpr uint32_t VK_DOWN = 0x28;
constexpr uint32_t VK_SNAPSHOT = 0x2C;
constexpr uint32_t VK_INSERT = 0x2D;
constexpr uint32_t VK_DELETE = 0x2E;
// Digit and letter keys have no names here: their codes are the ASCII digits and capitals, 0x30 to
// 0x39 and 0x41 to 0x5A.
constexpr uint32_t VK_LWIN = 0x5B;
constexpr uint32_t VK_RWIN = 0x5C;
constexpr uint32_t VK_APPS = 0x5D;
// The keypad digits are consecutive, so key - VK_NUMPAD0 is the digit: 0x65 gives 5.
constexpr uint32_t VK_NUMPAD0 = 0x60;
constexpr uint32_t VK_NUMPAD9 = 0x69;
constexpr uint32_t VK_MULTIPLY = 0x6A;
constexpr uint32_t VK_ADD = 0x6B;
constexpr uint32_t VK_SEPARATOR = 0x6C;
constexpr uint32_t VK_SUBTRACT = 0x6D;
constexpr uint32_t VK_DECIMAL = 0x6E;
constexpr uint32_t VK_DIVIDE = 0x6F;
// Function keys are consecutive too: key n is VK_F1 + n - 1, so F12 is 0x70 + 11 = 0x7B.
constexpr uint32_t VK_F1 = 0x70;
constexpr uint32_t VK_F10 = 0x79;
constexpr uint32_t VK_F12 = 0x7B;
constexpr uint32_t VK_F24 = 0x87;
constexpr uint32_t VK_NUMLOCK = 0x90;
constexpr uint32_t VK_SCROLL = 0x91;
constexpr uint32_t VK_LSHIFT = 0xA0;
constexpr uint32_t VK_RSHIFT = 0xA1;
constexpr uint32_t VK_LCONTROL = 0xA2;
constexpr uint32_t VK_RCONTROL = 0xA3;
constexpr uint32_t VK_LMENU = 0xA4;
constexpr uint32_t VK_RMENU = 0xA5;
// The OEM codes name keys whose characters depend on the keyboard layout; the characters beside
// them are those of the US layout.
constexpr uint32_t VK_OEM_1 = 0xBA;      // ;:
constexpr uint32_t VK_OEM_PLUS = 0xBB;   // =+
constexpr uint32_t VK_OEM_COMMA = 0xBC;  // ,<
constexpr uint32_t VK_OEM_MINUS = 0xBD;  // -_
constexpr uint32_t VK_OEM_PERIOD = 0xBE; // .>
constexpr uint32_t VK_OEM_2 = 0xBF;      // /?
constexpr uint32_t VK_OEM_3 = 0xC0;      // `~
constexpr uint32_t VK_OEM_4 = 0xDB;      // [{
constexpr uint32_t VK_OEM_5 = 0xDC;      // \|
constexpr uint32_t VK_OEM_6 = 0xDD;      // ]}
constexpr uint32_t VK_OEM_7 = 0xDE;      // '"

// Dialog codes (WM_GETDLGCODE answers).
constexpr intptr_t DLGC_WANTARROWS = 0x0001;
constexpr intptr_t DLGC_WANTTAB = 0x0002;
constexpr intptr_t DLGC_WANTALLKEYS = 0x0004;
// The same bit as DLGC_WANTALLKEYS, so an answer cannot tell the two apart.
constexpr intptr_t DLGC_WANTMESSAGE = 0x0004;
constexpr intptr_t DLGC_HASSETSEL = 0x0008;
constexpr intptr_t DLGC_DEFPUSHBUTTON = 0x0010;
constexpr intptr_t DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr intptr_t DLGC_RADIOBUTTON = 0x0040;
constexpr intptr_t DLGC_WANTCHARS = 0x0080;
constexpr intptr_t DLGC_STATIC = 0x0100;
constexpr intptr_t DLGC_BUTTON = 0x2000;

// The shift pushes the upper half of hi out, so only lo needs a mask: make_long(0x12345, 2) is
// 0x00022345.
constexpr uint32_t make_long(uint32_t lo, uint32_t hi) { return (lo & 0xFFFF) | (hi << 16); }
// Negative coordinates survive as 16-bit two's complement: (-5, 10) packs to 0x000AFFFB. Values
// outside -32768..32767 wrap. The int32_t step extends the sign, so a negative y gives a negative
// result where intptr_t has 64 bits.
constexpr intptr_t make_lparam(int x, int y) { return intptr_t(int32_t(make_long(uint32_t(x), uint32_t(y)))); }
// The int16_t cast brings the sign back: 0xFFFB gives -5, where lo_word would give 65531. Use this
// pair for coordinates, which can be negative.
constexpr int get_x_lparam(intptr_t lp) { return int(int16_t(uint32_t(lp) & 0xFFFF)); }
constexpr int get_y_lparam(intptr_t lp) { return int(int16_t((uint32_t(lp) >> 16) & 0xFFFF)); }
constexpr uint32_t lo_word(uintptr_t v) { return uint32_t(v) & 0xFFFF; }
// Bits above the low 32 are ignored, and the result is unsigned, 0 to 65535.
constexpr uint32_t hi_word(uintptr_t v) { return (uint32_t(v) >> 16) & 0xFFFF; }

} // namespace plat
