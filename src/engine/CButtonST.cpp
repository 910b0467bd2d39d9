/*
 * Draws a button from up to two pictures, a caption, state colours and hover, focus and highlight
 * marks, and reports clicks, hovering and right presses through callbacks. Messages change a few
 * state fields and invalidate the window; the drawing happens when WM_DRAWITEM comes back through
 * on_child_notify to DrawItem, which is why Create forces the owner-drawn type. Pictures first
 * pass through a cache shared by the buttons, which makes the key colour transparent, so painting
 * reuses a ready copy. The check state lives in the object, not in the platform button.
 */
#include "engine/CButtonST.h"

#include "engine/CFrameMgr.h"
#include "engine/CQuestionCallback.h"
#include "platform/base/control_codes.h"
#include "platform/controls/dialog.h"
#include "platform/draw/dc.h"
#include "platform/draw/surface.h"
#include "platform/runtime/runtime.h"

#include <map>

namespace {

// What the buttons draw of the pictures shown lately, so that a menu pane built again (the next
// question's menu) does not look at its pictures again. A picture without key pixels is drawn as it
// is and costs the cache no pixels; a keyed copy is kept while its picture lives, up to
// kKeyedCacheBytes of copies in all, the least recently used going first. UI thread only.
constexpr size_t kKeyedCacheBytes = 2u << 20;
// Entries of pictures already freed go first once there are this many.
constexpr size_t kMaxEntries = 4096;
constexpr plat::Pixel kOpaque = 0xFF000000u;
constexpr plat::Pixel kRgbMask = 0x00FFFFFFu;

// The picture with the key colour made transparent and every other pixel opaque (which is what
// masking the key out and painting the rest gives), or null when that is the picture itself.
std::shared_ptr<const plat::Image> KeyedCopy(const plat::Image& image)
{
    const plat::Surface& px = image.pixels();
    const plat::Pixel key = plat::to_pixel(plat::kPictureKey) & kRgbMask;
    bool plain = true;
    for (int y = 0; y < px.height() && plain; ++y) {
        const plat::Pixel* s = px.row(y);
        for (int x = 0; x < px.width(); ++x)
            if ((s[x] >> 24) != 255 || (s[x] & kRgbMask) == key) {
                plain = false;
                break;
            }
    }
    if (plain)
        return nullptr;
    plat::Surface out = px;
    for (int y = 0; y < out.height(); ++y) {
        // A pixel 0x80123456 whose colour is not the key becomes 0xFF123456; a key-coloured pixel
        // becomes 0, transparent whatever its alpha was.
        plat::Pixel* d = out.row(y);
        for (int x = 0; x < out.width(); ++x)
            d[x] = (d[x] & kRgbMask) == key ? 0 : (d[x] | kOpaque);
    }
    return std::make_shared<const plat::Image>(std::move(out));
}

// Entries are found by the picture's address but hold the picture weakly, so the cache never keeps
// a source picture alive. The outer bytes is the sum of the entries' bytes; Erase and Get change
// both together.
struct KeyedCache {
    struct Entry {
        std::weak_ptr<const plat::Image> image; // the key's picture, to tell a reused address
        plat::ImageRef keyed;                   // null: the picture is drawn as it is
        size_t bytes { 0 };
        uint64_t lastUse { 0 };
    };
    std::map<const plat::Image*, Entry> entries;
    size_t bytes { 0 };
    uint64_t uses { 0 };

    void Erase(std::map<const plat::Image*, Entry>::iterator it)
    {
        bytes -= it->second.bytes;
        entries.erase(it);
    }

    // Makes room for `size` more bytes and one more entry.
    void MakeRoom(size_t size)
    {
        // Freed pictures are dropped before live ones, and just when room is short. it++ hands
        // Erase the old position after moving on, because erasing from a map invalidates the
        // erased iterator alone.
        if (bytes + size > kKeyedCacheBytes || entries.size() >= kMaxEntries)
            for (auto it = entries.begin(); it != entries.end();)
                it->second.image.expired() ? Erase(it++) : void(++it);
        while ((bytes + size > kKeyedCacheBytes || entries.size() >= kMaxEntries) && !entries.empty()) {
            auto oldest = entries.begin();
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse)
                    oldest = it;
            Erase(oldest);
        }
    }

    plat::ImageRef Get(const plat::ImageRef& image)
    {
        if (auto it = entries.find(image.get()); it != entries.end()) {
            // A freed picture's address can be given to a new one. The old weak pointer then locks
            // to null, differs from image, and the stale entry is removed instead of serving the
            // wrong copy.
            if (it->second.image.lock() == image) {
                it->second.lastUse = ++uses;
                return it->second.keyed ? it->second.keyed : image;
            }
            Erase(it);
        }
        plat::ImageRef keyed = KeyedCopy(*image);
        size_t size = keyed ? size_t(keyed->width()) * size_t(keyed->height()) * sizeof(plat::Pixel) : 0;
        // A copy larger than the whole budget is returned but not stored, as making room for it
        // would empty the cache; the next Get for that picture builds it again.
        if (size <= kKeyedCacheBytes) {
            MakeRoom(size);
            entries[image.get()] = { image, keyed, size, ++uses };
            bytes += size;
        }
        return keyed ? keyed : image;
    }
};

CButtonST::Picture MakePicture(plat::ImageRef image)
{
    static KeyedCache cache;
    CButtonST::Picture p;
    if (!image)
        return p;
    p.drawn = cache.Get(image);
    p.image = std::move(image);
    return p;
}

void CallBack(CButtonST::Callback pfn)
{
    if (!pfn)
        return;
    CQuestionCallback guard;
    pfn();
}

} // namespace

CButtonST::CButtonST(int bRegister)
{
    SetDefaultColors(0);
    // m_bRegistered is set just when registration succeeded, so the destructor does not unregister
    // a button that CFrameMgr did not take.
    if (bRegister && CFrameMgr::RegisterControl(this))
        m_bRegistered = 1;
}

CButtonST::~CButtonST()
{
    if (m_bRegistered)
        CFrameMgr::UnregisterControl(this);
    m_wndTip.reset();
    destroy_window();
}

bool CButtonST::Create(const std::string& strCaption, uint32_t dwStyle, const plat::Rect& rc, plat::Window* pParent,
    int nID)
{
    return Create(strCaption, dwStyle, rc, pParent ? pParent->hwnd() : plat::kNoWindow, nID);
}

bool CButtonST::Create(const std::string& strCaption, uint32_t dwStyle, const plat::Rect& rc, plat::Hwnd hParent,
    int nID)
{
    // What attaching the window does: remember the style's type, take check-box mode and the
    // default-button flag from it, and make the button owner-drawn.
    m_nButtonType = int(dwStyle & kTypeBits);
    if (dwStyle & plat::BS_CHECKBOX)
        m_bCheckBoxMode = 1;
    if ((dwStyle & plat::BS_TYPEMASK) == plat::BS_DEFPUSHBUTTON)
        m_bDefaultButton = 1;
    // Bits outside the type mask, such as WS_TABSTOP, are kept. The requested type is remembered
    // above because the window's style no longer shows it.
    uint32_t style = (dwStyle & ~plat::BS_TYPEMASK) | plat::BS_OWNERDRAW;
    return create(hParent, rc, style, nID, strCaption) != plat::kNoWindow;
}

void CButtonST::FreeResources()
{
    m_pictures[0] = {};
    m_pictures[1] = {};
}

int CButtonST::SetStateBitmaps(plat::ImageRef hBitmapIn, plat::ColorRef, plat::ImageRef hBitmapOut, plat::ColorRef)
{
    // The old pair is dropped first, so a single new picture cannot be mixed with the former
    // second one. hBitmapOut counts just together with hBitmapIn: a null hBitmapIn leaves the
    // button without pictures.
    FreeResources();
    if (hBitmapIn) {
        m_pictures[0] = MakePicture(std::move(hBitmapIn));
        if (hBitmapOut)
            m_pictures[1] = MakePicture(std::move(hBitmapOut));
    }
    Repaint();
    return BTNST_OK;
}

void CButtonST::FitToBitmap()
{
    if (!hwnd())
        return;
    plat::Size size = m_pictures[0] ? m_pictures[0].image->size() : plat::Size {};
    plat::set_window_pos(hwnd(), plat::HWND_TOP, 0, 0, size.cx, size.cy, plat::SWP_NOMOVE);
}

int CButtonST::SetChecked(int nCheck, int bRepaint)
{
    if (!m_bCheckBoxMode)
        return BTNST_OK;
    m_nCheckState = nCheck ? 1 : 0;
    if (bRepaint)
        Repaint();
    return BTNST_OK;
}

void CButtonST::SetTipText(const char* szText, int bActivate)
{
    if (!szText || !hwnd())
        return;
    // Built on first use, when the window exists, and inactive until a text is set. Later calls
    // reuse the one tool, id 1, and replace its text.
    if (!m_wndTip) {
        m_wndTip = std::make_unique<plat::Tooltip>();
        m_wndTip->create(hwnd());
        m_wndTip->activate(false);
        m_wndTip->set_max_width(400);
    }
    if (!m_wndTip->has_tool(hwnd(), 1))
        m_wndTip->add_tool(hwnd(), 1, szText);
    m_wndTip->set_tool_text(hwnd(), 1, szText);
    m_wndTip->activate(bActivate != 0);
}

int CButtonST::SetDefaultColors(int bRepaint)
{
    m_crStateColors[BTNST_COLOR_BK_IN] = plat::kColor3DFace;
    m_crStateColors[BTNST_COLOR_FG_IN] = plat::kColorWindowText;
    m_crStateColors[BTNST_COLOR_BK_OUT] = plat::kColor3DFace;
    m_crStateColors[BTNST_COLOR_FG_OUT] = plat::kColorWindowText;
    m_crStateColors[BTNST_COLOR_BK_FOCUS] = plat::kColor3DFace;
    m_crStateColors[BTNST_COLOR_FG_FOCUS] = plat::kColorWindowText;
    if (bRepaint)
        Repaint();
    return BTNST_OK;
}

void CButtonST::Repaint()
{
    if (hwnd())
        plat::invalidate_rect(hwnd(), nullptr, true);
}

void CButtonST::CancelHover()
{
    if (m_bHot) {
        m_bHot = 0;
        Repaint();
    }
}

const CButtonST::Picture* CButtonST::ChoosePicture() const
{
    // In check-box mode the first picture means checked or held down, so hovering must not show
    // it; a plain button shows it on hover too. Without a second picture the first serves every
    // state, and it may be empty, which DrawItem tests.
    bool hotPicture = m_bCheckBoxMode ? m_bDrawPressed : (m_bDrawPressed || m_bHot);
    if (!hotPicture && m_pictures[1])
        return &m_pictures[1];
    return &m_pictures[0];
}

int CButtonST::PaintFace(plat::DC& dc, const plat::Rect& rc)
{
    plat::ColorRef c;
    if (m_bHot || m_bDrawPressed)
        c = m_crStateColors[BTNST_COLOR_BK_IN];
    else if (m_bDrawFocused)
        c = m_crStateColors[BTNST_COLOR_BK_FOCUS];
    else
        c = m_crStateColors[BTNST_COLOR_BK_OUT];
    dc.fill_rect(rc, c);
    return BTNST_OK;
}

int CButtonST::PaintEdge(plat::DC& dc, const plat::Rect& rc)
{
    if (m_bDrawPressed)
        dc.draw_3d_rect(rc, plat::kColor3DShadow, plat::kColor3DHighlight);
    else
        dc.draw_3d_rect(rc, plat::kColor3DHighlight, plat::kColor3DShadow);
    return BTNST_OK;
}

void CButtonST::DrawItem(plat::DC& dc, const plat::Rect& rcItem, bool bSelected, bool bFocused, bool bDisabled)
{
    // These fields are set before painting because PaintFace, PaintEdge and ChoosePicture read
    // them. A checked box counts as pressed, so it keeps the sunken edge after the mouse button is
    // up.
    m_bDrawPressed = m_bCheckBoxMode ? (bSelected || m_nCheckState) : bSelected;
    m_bDrawFocused = bFocused;
    m_bDrawDisabled = bDisabled;
    dc.set_bk_mode(plat::BkMode::Transparent);
    plat::Rect rc = rcItem;

    PaintFace(dc, rc);
    if (m_bDrawPressed || m_bHot)
        PaintEdge(dc, rc);

    // A checked box stays pressed; shifting it would leave its picture off centre for as long as
    // it is checked.
    bool shift = m_bDrawPressed && !m_bCheckBoxMode;
    auto centred = [&](plat::Size size) {
        // A 60 by 20 picture in a 100 by 40 item at (0, 0) lands at (20, 10), or (21, 11) while
        // pressed; one 120 wide starts at -10.
        plat::Point at { rcItem.left + (rcItem.width() - size.cx) / 2, rcItem.top + (rcItem.height() - size.cy) / 2 };
        if (shift)
            at = at + plat::Point { 1, 1 };
        return at;
    };
    if (const Picture* pic = ChoosePicture(); pic && *pic) {
        dc.set_bk_color(plat::rgb(255, 255, 255));
        plat::Point at = centred(pic->image->size());
        if (m_bDrawDisabled && m_bGreyWhenDisabled)
            dc.draw_image_disabled(*pic->image, at);
        else
            dc.draw_image(*pic->drawn, at);
    }

    std::string caption = hwnd() ? plat::get_window_text(hwnd()) : std::string();
    if (!caption.empty()) {
        plat::Rect textRc = shift ? rc.offset(1, 1) : rc;
        unsigned fmt = plat::DT_WORDBREAK | plat::DT_CENTER;
        if (m_bDrawDisabled) {
            // An engraved look: the light copy lies one pixel right and down, and the dark text
            // drawn second covers it where they overlap.
            dc.set_text_color(plat::kColor3DHighlight);
            dc.draw_text(caption, textRc.offset(1, 1), fmt);
            dc.set_text_color(plat::kColor3DShadow);
            dc.draw_text(caption, textRc, fmt);
        } else {
            bool in = m_bHot || m_bDrawPressed;
            dc.set_text_color(m_crStateColors[in ? BTNST_COLOR_FG_IN : BTNST_COLOR_FG_OUT]);
            dc.draw_text(caption, textRc, fmt);
        }
    }

    // A button the dialog's Tab reaches shows that it has the keys: a dotted frame inside its edge.
    if (m_bDrawFocused && hwnd() && (plat::get_style(hwnd()) & plat::WS_TABSTOP))
        dc.draw_focus_rect(rcItem.inflate(-2, -2));

    // The highlight comes last so that its frame lies over picture and caption; the pen and brush
    // are put back for whoever uses the dc next.
    if (m_bHighlight) {
        plat::Pen oldPen = dc.set_pen({ plat::PenStyle::Solid, 3, m_crHighlight });
        plat::Brush oldBrush = dc.set_brush({ true, 0 });
        dc.rectangle(rcItem);
        dc.set_pen(oldPen);
        dc.set_brush(oldBrush);
    }
}

void CButtonST::OnMouseMove()
{
    // The real cursor position is asked, because a button holding the mouse capture also receives
    // moves made outside it.
    plat::Hwnd under = plat::window_from_point(plat::get_cursor_pos());
    // With the left button held, a hover can end but not begin: dragging off the button cancels
    // it, and coming back lights nothing until a move after the release.
    if ((plat::get_key_state(plat::VK_LBUTTON) & 0x8000) && !m_bHot)
        return;
    if (under == hwnd()) {
        if (!m_bHot) {
            m_bHot = 1;
            Repaint();
            plat::track_mouse_event(hwnd(), plat::TME_HOVER | plat::TME_LEAVE, 1);
        }
    } else {
        CancelHover();
    }
}

void CButtonST::OnClicked()
{
    plat::set_focus(hwnd());
    if (m_bCheckBoxMode) {
        // The state flips before the callback, so BM_GETCHECK inside it already gives the new
        // value.
        m_nCheckState = !m_nCheckState;
        Repaint();
    }
    CallBack(m_pfnOnClick);
}

intptr_t CButtonST::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    switch (msg) {
    case plat::WM_LBUTTONDBLCLK:
        // A double click is a second press: two clicks in all.
        return plat::Button::window_proc(plat::WM_LBUTTONDOWN, wparam, lparam);
    case plat::WM_MOUSEMOVE:
        plat::Button::window_proc(msg, wparam, lparam);
        OnMouseMove();
        return 0;
    case plat::WM_MOUSEHOVER:
        CallBack(m_pfnOnHover);
        return 0;
    case plat::WM_MOUSELEAVE:
        CancelHover();
        CallBack(m_pfnOnLeave);
        return 0;
    case plat::WM_RBUTTONDOWN:
        CallBack(m_pfnOnRButtonDown);
        break;
    case plat::WM_KILLFOCUS:
    case plat::WM_CANCELMODE:
        plat::Button::window_proc(msg, wparam, lparam);
        CancelHover();
        return 0;
    case plat::WM_ACTIVATE:
        plat::Button::window_proc(msg, wparam, lparam);
        if (plat::lo_word(wparam) == plat::WA_INACTIVE)
            CancelHover();
        return 0;
    case plat::WM_ENABLE:
        plat::Button::window_proc(msg, wparam, lparam);
        if (!wparam) {
            // A disabled button must not keep the keys: focus goes to the next tab stop, or to the
            // parent when there is none or the search comes back to this button.
            if (plat::get_focus() == hwnd()) {
                plat::Hwnd parent = plat::get_parent(hwnd());
                plat::Hwnd next = plat::next_dlg_tab_item(parent, hwnd(), false);
                plat::set_focus(next && next != hwnd() ? next : parent);
            }
            CancelHover();
        }
        return 0;
    case plat::WM_GETDLGCODE: {
        // The window's style says owner-drawn, so the base cannot tell whether this is the default
        // button; its two bits are removed and exactly one is set from m_bDefaultButton.
        intptr_t code = plat::Button::window_proc(msg, wparam, lparam) & ~(plat::DLGC_DEFPUSHBUTTON | plat::DLGC_UNDEFPUSHBUTTON);
        return code | (m_bDefaultButton ? plat::DLGC_DEFPUSHBUTTON : plat::DLGC_UNDEFPUSHBUTTON);
    }
    case plat::WM_SYSCOLORCHANGE:
        return 0;
    case plat::BM_SETSTYLE:
        // The button stays owner-drawn; only the default-button flag follows the new style.
        m_bDefaultButton = (wparam & plat::BS_TYPEMASK) == plat::BS_DEFPUSHBUTTON;
        Repaint();
        return 0;
    case plat::BM_SETCHECK:
        // There is no third state: in check-box mode 2 is stored as checked and reads back as 1,
        // while values other than 1 and 2 clear the check.
        SetChecked(wparam == 1 || wparam == 2, 1);
        return 0;
    case plat::BM_GETCHECK:
        return m_nCheckState;
    case plat::WM_CTLCOLORBTN:
        return 0;
    default:
        break;
    }
    return plat::Button::window_proc(msg, wparam, lparam);
}

bool CButtonST::on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result)
{
    if (msg == plat::WM_DRAWITEM) {
        auto* di = reinterpret_cast<const plat::DrawItem*>(lparam);
        if (!di || !di->dc)
            return false;
        DrawItem(*di->dc, di->rc, di->item_state & plat::ODS_SELECTED, di->item_state & plat::ODS_FOCUS,
            di->item_state & plat::ODS_DISABLED);
        result = 1;
        return true;
    }
    if (msg == plat::WM_COMMAND && plat::Hwnd(lparam) == hwnd()) {
        if (plat::hi_word(wparam) == plat::BN_CLICKED)
            OnClicked();
        result = 0;
        return true;
    }
    return false;
}

bool CButtonST::pre_translate_message(plat::Message& msg)
{
    // The tooltip sees every message first and never takes one.
    if (m_wndTip)
        m_wndTip->relay_event(msg);
    return false;
}
