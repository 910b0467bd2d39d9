#pragma once
// Styles, messages and notification codes of the standard controls, numbered as the window system
// numbers them: the program's control classes, its dialog templates and its scripts use these values.
//
// Conventions of our controls where the window system passes pointers:
// - text in: lParam is a NUL-terminated UTF-8 string (const char*);
// - text out: lParam is a std::string* that receives UTF-8;
// - WM_CTLCOLOR* answers: 0 for the control's own colours, or a const Brush* (see dc.h) that stays
//   valid until the next request; the handler may also set the DC's text colour, background colour
//   and background mode. A null brush means "draw nothing behind the text".
#include <cstdint>

namespace plat {

// --- Buttons ---------------------------------------------------------------------------------------
constexpr uint32_t BS_PUSHBUTTON = 0x0;
constexpr uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr uint32_t BS_CHECKBOX = 0x2;
constexpr uint32_t BS_AUTOCHECKBOX = 0x3;
constexpr uint32_t BS_RADIOBUTTON = 0x4;
constexpr uint32_t BS_3STATE = 0x5;
constexpr uint32_t BS_AUTO3STATE = 0x6;
constexpr uint32_t BS_GROUPBOX = 0x7;
constexpr uint32_t BS_USERBUTTON = 0x8;
constexpr uint32_t BS_AUTORADIOBUTTON = 0x9;
constexpr uint32_t BS_OWNERDRAW = 0xB;
constexpr uint32_t BS_TYPEMASK = 0xF;
constexpr uint32_t BS_LEFTTEXT = 0x20;
constexpr uint32_t BS_NOTIFY = 0x4000;
constexpr uint32_t BS_FLAT = 0x8000;

constexpr uint32_t BM_GETCHECK = 0x00F0;
constexpr uint32_t BM_SETCHECK = 0x00F1;
constexpr uint32_t BM_GETSTATE = 0x00F2;
constexpr uint32_t BM_SETSTATE = 0x00F3;
constexpr uint32_t BM_SETSTYLE = 0x00F4;
constexpr uint32_t BM_CLICK = 0x00F5;

constexpr uint32_t BST_UNCHECKED = 0x0;
constexpr uint32_t BST_CHECKED = 0x1;
constexpr uint32_t BST_INDETERMINATE = 0x2;
constexpr uint32_t BST_PUSHED = 0x4;
constexpr uint32_t BST_FOCUS = 0x8;

constexpr uint32_t BN_CLICKED = 0;
constexpr uint32_t BN_DOUBLECLICKED = 5;
constexpr uint32_t BN_SETFOCUS = 6;
constexpr uint32_t BN_KILLFOCUS = 7;

// --- Edit boxes ------------------------------------------------------------------------------------
constexpr uint32_t ES_LEFT = 0x0000;
constexpr uint32_t ES_CENTER = 0x0001;
constexpr uint32_t ES_RIGHT = 0x0002;
constexpr uint32_t ES_MULTILINE = 0x0004;
constexpr uint32_t ES_UPPERCASE = 0x0008;
constexpr uint32_t ES_LOWERCASE = 0x0010;
constexpr uint32_t ES_PASSWORD = 0x0020;
constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr uint32_t ES_NOHIDESEL = 0x0100;
constexpr uint32_t ES_READONLY = 0x0800;
constexpr uint32_t ES_WANTRETURN = 0x1000;
constexpr uint32_t ES_NUMBER = 0x2000;

constexpr uint32_t EM_GETSEL = 0x00B0;     // wParam, lParam: uint32_t* start, end (may be null); answer MAKELONG(start, end)
constexpr uint32_t EM_SETSEL = 0x00B1;     // wParam start, lParam end; -1 start: no selection; -1 end: to the end
constexpr uint32_t EM_SCROLLCARET = 0x00B7;
constexpr uint32_t EM_GETMODIFY = 0x00B8;
constexpr uint32_t EM_SETMODIFY = 0x00B9;
constexpr uint32_t EM_GETLINECOUNT = 0x00BA;
constexpr uint32_t EM_REPLACESEL = 0x00C2;  // lParam UTF-8 text
constexpr uint32_t EM_LIMITTEXT = 0x00C5;   // wParam characters, 0 = the largest limit
constexpr uint32_t EM_SETREADONLY = 0x00CF;
constexpr uint32_t EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr uint32_t EM_GETLIMITTEXT = 0x00D5;

constexpr uint32_t EN_SETFOCUS = 0x0100;
constexpr uint32_t EN_KILLFOCUS = 0x0200;
constexpr uint32_t EN_CHANGE = 0x0300;
constexpr uint32_t EN_UPDATE = 0x0400;
constexpr uint32_t EN_MAXTEXT = 0x0501;

// --- Combo boxes -----------------------------------------------------------------------------------
constexpr uint32_t CBS_SIMPLE = 0x0001;
constexpr uint32_t CBS_DROPDOWN = 0x0002;
constexpr uint32_t CBS_DROPDOWNLIST = 0x0003;
constexpr uint32_t CBS_AUTOHSCROLL = 0x0040;
constexpr uint32_t CBS_SORT = 0x0100;
constexpr uint32_t CBS_HASSTRINGS = 0x0200;
constexpr uint32_t CBS_NOINTEGRALHEIGHT = 0x0400;

constexpr uint32_t CB_GETEDITSEL = 0x0140;
constexpr uint32_t CB_LIMITTEXT = 0x0141;
constexpr uint32_t CB_SETEDITSEL = 0x0142;
constexpr uint32_t CB_ADDSTRING = 0x0143;   // lParam UTF-8; answer the index
constexpr uint32_t CB_DELETESTRING = 0x0144;
constexpr uint32_t CB_GETCOUNT = 0x0146;
constexpr uint32_t CB_GETCURSEL = 0x0147;
constexpr uint32_t CB_GETLBTEXT = 0x0148;   // wParam index, lParam std::string*
constexpr uint32_t CB_GETLBTEXTLEN = 0x0149;
constexpr uint32_t CB_INSERTSTRING = 0x014A;
constexpr uint32_t CB_RESETCONTENT = 0x014B;
constexpr uint32_t CB_FINDSTRING = 0x014C;
constexpr uint32_t CB_SELECTSTRING = 0x014D;
constexpr uint32_t CB_SETCURSEL = 0x014E;
constexpr uint32_t CB_SHOWDROPDOWN = 0x014F;
constexpr uint32_t CB_GETITEMDATA = 0x0150;
constexpr uint32_t CB_SETITEMDATA = 0x0151;
constexpr uint32_t CB_GETDROPPEDCONTROLRECT = 0x0152; // lParam Rect* (screen)
constexpr uint32_t CB_GETITEMHEIGHT = 0x0154;
constexpr uint32_t CB_GETDROPPEDSTATE = 0x0157;
constexpr uint32_t CB_FINDSTRINGEXACT = 0x0158;
constexpr intptr_t CB_ERR = -1;

constexpr uint32_t CBN_SELCHANGE = 1;
constexpr uint32_t CBN_DBLCLK = 2;
constexpr uint32_t CBN_SETFOCUS = 3;
constexpr uint32_t CBN_KILLFOCUS = 4;
constexpr uint32_t CBN_EDITCHANGE = 5;
constexpr uint32_t CBN_EDITUPDATE = 6;
constexpr uint32_t CBN_DROPDOWN = 7;
constexpr uint32_t CBN_CLOSEUP = 8;
constexpr uint32_t CBN_SELENDOK = 9;
constexpr uint32_t CBN_SELENDCANCEL = 10;

// --- Scroll bars -----------------------------------------------------------------------------------
constexpr uint32_t SBS_HORZ = 0x0;
constexpr uint32_t SBS_VERT = 0x1;

// Request codes in the low word of WM_HSCROLL / WM_VSCROLL; the high word carries the position
// for SB_THUMBPOSITION and SB_THUMBTRACK.
constexpr uint32_t SB_LINEUP = 0;
constexpr uint32_t SB_LINELEFT = 0;
constexpr uint32_t SB_LINEDOWN = 1;
constexpr uint32_t SB_LINERIGHT = 1;
constexpr uint32_t SB_PAGEUP = 2;
constexpr uint32_t SB_PAGELEFT = 2;
constexpr uint32_t SB_PAGEDOWN = 3;
constexpr uint32_t SB_PAGERIGHT = 3;
constexpr uint32_t SB_THUMBPOSITION = 4;
constexpr uint32_t SB_THUMBTRACK = 5;
constexpr uint32_t SB_TOP = 6;
constexpr uint32_t SB_BOTTOM = 7;
constexpr uint32_t SB_ENDSCROLL = 8;

constexpr uint32_t SBM_SETPOS = 0x00E0;         // wParam pos, lParam redraw; answer the old pos
constexpr uint32_t SBM_GETPOS = 0x00E1;
constexpr uint32_t SBM_SETRANGE = 0x00E2;       // wParam min, lParam max
constexpr uint32_t SBM_GETRANGE = 0x00E3;       // wParam int* min, lParam int* max
constexpr uint32_t SBM_SETRANGEREDRAW = 0x00E6;
constexpr uint32_t SBM_SETSCROLLINFO = 0x00E9;  // wParam redraw, lParam ScrollInfo*
constexpr uint32_t SBM_GETSCROLLINFO = 0x00EA;  // lParam ScrollInfo*

constexpr uint32_t SIF_RANGE = 0x1;
constexpr uint32_t SIF_PAGE = 0x2;
constexpr uint32_t SIF_POS = 0x4;
constexpr uint32_t SIF_TRACKPOS = 0x10;
constexpr uint32_t SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct ScrollInfo {
    uint32_t mask { SIF_ALL };
    int min { 0 };
    int max { 0 };
    uint32_t page { 0 };
    int pos { 0 };
    int track_pos { 0 };
};

// --- Static text -----------------------------------------------------------------------------------
constexpr uint32_t SS_LEFT = 0x0;
constexpr uint32_t SS_CENTER = 0x1;
constexpr uint32_t SS_RIGHT = 0x2;
constexpr uint32_t SS_SIMPLE = 0xB;
constexpr uint32_t SS_LEFTNOWORDWRAP = 0xC;
constexpr uint32_t SS_TYPEMASK = 0x1F;
constexpr uint32_t SS_NOPREFIX = 0x80;
constexpr uint32_t SS_NOTIFY = 0x100;
constexpr uint32_t SS_CENTERIMAGE = 0x200;

constexpr uint32_t STN_CLICKED = 0;
constexpr uint32_t STN_DBLCLK = 1;

// --- Dialogs ---------------------------------------------------------------------------------------
// Command ids of the standard buttons, also the answers of message boxes.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr uint32_t DS_SETFONT = 0x40;
constexpr uint32_t DS_MODALFRAME = 0x80;
constexpr uint32_t DS_CONTROL = 0x400;
constexpr uint32_t DS_CENTER = 0x800;

constexpr uint32_t DM_GETDEFID = 0x0400; // answer MAKELONG(id, DC_HASDEFID)
constexpr uint32_t DM_SETDEFID = 0x0401;
constexpr uint32_t DC_HASDEFID = 0x534B;

} // namespace plat
