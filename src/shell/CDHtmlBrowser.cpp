#include "shell/CDHtmlBrowser.h"

#include "core/Globals.h"
#include "platform/base/click_trace.h"
#include "platform/base/codepage.h"
#include "platform/base/control_codes.h"
#include "platform/controls/dialog.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"
#include "platform/runtime/desktop.h"

#include "html/focus_order.h"
#include "html/page_scripts.h"

namespace {

void EnsureClass()
{
    if (!plat::find_class(CDHtmlBrowser::kClassName))
        plat::register_class({ CDHtmlBrowser::kClassName, 0, plat::Cursor::Arrow, plat::kColorWindow, false });
}

bool IsTextField(const std::string& type)
{
    return type == "text" || type == "password";
}

bool KeyDown(uint32_t vk)
{
    return plat::get_key_state(vk) < 0;
}

// Where a focused element shows its dotted frame: inside a button's raised edge, on its face (a
// picture button's picture may reach its box's edge, where a frame would be lost in the picture's
// own border, and buttons may stand side by side); clear of a check box's or radio button's own
// border; around anything else.
plat::Rect FocusFrame(const html::Element& el, plat::Rect box)
{
    html::FocusKind kind = html::focus_kind(el);
    if (kind == html::FocusKind::Toggle)
        return box.inflate(2, 2);
    plat::Rect inner = box.inflate(-3, -3);
    return kind == html::FocusKind::Button && !inner.empty() ? inner : box;
}

plat::Point PointOf(intptr_t lp)
{
    return { plat::get_x_lparam(lp), plat::get_y_lparam(lp) };
}

} // namespace

CDHtmlBrowser::CDHtmlBrowser()
    : m_pView(std::make_unique<html::View>(m_page))
{
}

CDHtmlBrowser::~CDHtmlBrowser()
{
    ClearFields();
    destroy_window();
}

bool CDHtmlBrowser::Create(plat::Hwnd hParent, plat::Rect rect, int nID)
{
    EnsureClass();
    plat::CreateParams p(plat::WindowKind::child());
    p.class_name = kClassName;
    p.handler = this;
    p.parent = hParent;
    p.style = plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_CLIPCHILDREN | plat::WS_TABSTOP;
    p.rect = rect;
    p.id = nID;
    if (!plat::create_window(p))
        return false;
    m_pView->set_size(rect.size());
    return true;
}

void CDHtmlBrowser::ReleasePage()
{
    m_pView->release();
    m_page.release_document();
}

bool CDHtmlBrowser::Navigate(std::string_view location)
{
    m_strLocation = std::string(location);
    ++m_nNavigations;
    // The view's layout holds the old document: it goes first, so the page can let go of it
    // before the new one is read.
    m_pView->release();
    bool ok = m_page.navigate(location);
    // The pane shows the learner why in Chinese; the detail is for the log.
    if (!ok)
        Globals::WriteLog("page not shown: " + m_strLocation + ": " + m_page.error());
    SyncFields();
    Invalidate();
    return ok;
}

void CDHtmlBrowser::LoadHtml(std::string_view bytes)
{
    m_page.load_html(bytes);
    SyncFields();
    Invalidate();
}

void CDHtmlBrowser::Invalidate()
{
    if (hwnd())
        plat::invalidate_rect(hwnd(), nullptr, true);
}

plat::Edit* CDHtmlBrowser::FieldEdit(const html::Element& el) const
{
    auto it = m_fields.find(&el);
    return it == m_fields.end() ? nullptr : it->second.edit.get();
}

html::Element* CDHtmlBrowser::HeldFocus() const
{
    if (!m_pFocus)
        return nullptr;
    auto doc = m_wpFocusDoc.lock();
    if (!doc || doc.get() != &m_page.document() || !doc->holds(m_pFocus))
        return nullptr;
    return m_pFocus;
}

html::Element* CDHtmlBrowser::FocusedElement() const
{
    plat::Hwnd focus = plat::get_focus();
    if (!focus || !hwnd())
        return nullptr;
    if (focus == hwnd())
        return HeldFocus();
    for (const auto& [el, field] : m_fields) {
        if (field.edit && field.edit->hwnd() == focus)
            return m_page.document().holds(el) ? const_cast<html::Element*>(el) : nullptr;
    }
    return nullptr;
}

void CDHtmlBrowser::InvalidateFocusFrame()
{
    html::Element* el = m_bFocusFrame ? HeldFocus() : nullptr;
    if (!el || !hwnd())
        return;
    if (auto box = m_pView->element_box(*el)) {
        plat::Rect r = box->inflate(2, 2);
        plat::invalidate_rect(hwnd(), &r, true);
    }
}

void CDHtmlBrowser::SetPageFocus(html::Element* pElement, bool bShowFrame)
{
    InvalidateFocusFrame();
    m_pFocus = pElement;
    m_wpFocusDoc = m_page.document_ref();
    m_bFocusFrame = false;
    if (!pElement)
        return;
    // What Tab reaches inside a scrolling block (or past the page's edge) is scrolled into sight,
    // as a browser does; its field, if it has one, moves there with it.
    if (bShowFrame && m_pView->scroll_into_view(*pElement))
        AfterInput(true);
    if (plat::Edit* edit = FieldEdit(*pElement); edit && edit->hwnd()) {
        // A field reached with Tab takes the keys with its whole text selected.
        plat::set_focus(edit->hwnd());
        plat::send_message(edit->hwnd(), plat::EM_SETSEL, 0, -1);
        return;
    }
    m_bFocusFrame = bShowFrame;
    plat::set_focus(hwnd());
    InvalidateFocusFrame();
}

bool CDHtmlBrowser::TranslateKey(const plat::Message& msg)
{
    if (msg.message != plat::WM_KEYDOWN || !hwnd() || KeyDown(plat::VK_CONTROL) || KeyDown(plat::VK_MENU))
        return false;
    if (msg.wparam == plat::VK_TAB) {
        auto shown = ShownStops();
        bool back = KeyDown(plat::VK_SHIFT);
        html::Element* from = FocusedElement();
        html::Element* next = html::next_focus_stop(m_page.document(), from, back, shown);
        // A move that would go round the page (past its last stop, or before its first) leaves it
        // for the dialog's next control; so does Tab on a page without stops.
        html::Element* edge = html::next_focus_stop(m_page.document(), nullptr, back, shown);
        if (!next || (from && next == edge)) {
            if (LeavePage(back))
                return true;
            if (!edge)
                return false;
            next = edge; // nothing else to go to: round the page
        }
        SetPageFocus(next, true);
        return true;
    }
    if (ScrollByKey(msg))
        return true;
    if (msg.wparam != plat::VK_RETURN && msg.wparam != plat::VK_SPACE)
        return false;
    // Only a link or button that shows its focus frame (reached with Tab) takes Enter and Space;
    // one the learner last clicked does not.
    if (plat::get_focus() != hwnd() || !m_bFocusFrame)
        return false;
    html::Element* el = HeldFocus();
    if (!el)
        return false;
    html::FocusKind kind = html::focus_kind(*el);
    bool clicks = msg.wparam == plat::VK_RETURN ? kind == html::FocusKind::Button || kind == html::FocusKind::Link
                                                : kind == html::FocusKind::Button || kind == html::FocusKind::Toggle;
    if (!clicks)
        return false;
    // The click may run handlers that rebuild this page or close its window.
    plat::Hwnd self = hwnd();
    auto doc = m_page.document_ref();
    m_page.click(*el);
    if (!plat::is_window(self))
        return true;
    // A link that opens a detail block below it brings as much of the block into sight as shows
    // with the link still in sight.
    if (m_page.document_ref() == doc && doc->holds(el) && kind == html::FocusKind::Link)
        if (const std::string* href = el->attr("href"))
            if (auto id = html::parse_hideaction_href(*href))
                if (html::Element* block = doc->find_by_id(*id); block && m_pView->element_box(*block)) {
                    m_pView->scroll_into_view(*block);
                    m_pView->scroll_into_view(*el);
                }
    AfterInput(true);
    return true;
}

bool CDHtmlBrowser::ScrollByKey(const plat::Message& msg)
{
    // A field's edit box keeps its own keys (the caret moves there).
    if (msg.hwnd != hwnd() || plat::get_focus() != hwnd())
        return false;
    using Key = html::View::ScrollKey;
    bool shift = KeyDown(plat::VK_SHIFT);
    html::Element* el = HeldFocus();
    html::FocusKind kind = el ? html::focus_kind(*el) : html::FocusKind::None;
    Key key;
    switch (msg.wparam) {
    case plat::VK_PRIOR: key = Key::PageUp; break;
    case plat::VK_NEXT: key = Key::PageDown; break;
    case plat::VK_HOME: key = Key::Home; break;
    case plat::VK_END: key = Key::End; break;
    case plat::VK_UP:
    case plat::VK_DOWN:
        // A radio group or a drop list keeps its arrows.
        if (kind == html::FocusKind::Toggle || kind == html::FocusKind::Other)
            return false;
        key = msg.wparam == plat::VK_UP ? Key::LineUp : Key::LineDown;
        break;
    case plat::VK_SPACE:
        // Space presses a focused button or check box; elsewhere it pages, as in a browser.
        if (m_bFocusFrame && (kind == html::FocusKind::Button || kind == html::FocusKind::Toggle))
            return false;
        key = shift ? Key::PageUp : Key::PageDown;
        break;
    default:
        return false;
    }
    InvalidateFocusFrame();
    bool moved = m_pView->scroll_key(el, key);
    if (moved)
        AfterInput(true);
    // The key is the page's whether or not there was room to move.
    return true;
}

bool CDHtmlBrowser::FocusStop(std::string_view id)
{
    if (!hwnd())
        return false;
    html::Element* el = m_page.document().find_by_id(id);
    if (!el || html::focus_kind(*el) == html::FocusKind::None || !ShownStops()(*el))
        return false;
    SetPageFocus(el, true);
    return true;
}

bool CDHtmlBrowser::PressFieldButton()
{
    html::Element* field = FocusedElement();
    if (!field || html::focus_kind(*field) != html::FocusKind::TextField)
        return false;
    auto it = m_fieldButtons.find(field->id());
    if (it == m_fieldButtons.end())
        return false;
    html::Element* button = m_page.document().find_by_id(it->second);
    if (!button)
        return false;
    // The click may run handlers that rebuild this page or close its window.
    plat::Hwnd self = hwnd();
    m_page.click(*button);
    if (plat::is_window(self))
        AfterInput(true);
    return true;
}

bool CDHtmlBrowser::LeavePage(bool bBackwards)
{
    // The tab order is the one of the dialog the page's panes belong to: the browser's own dialog,
    // and through the panes (child dialogs that lend it their controls) the dialog above them.
    plat::Hwnd root = plat::get_parent(hwnd());
    while (root && (plat::get_style(root) & plat::WS_CHILD) && (plat::get_ex_style(root) & plat::WS_EX_CONTROLPARENT)) {
        plat::Hwnd up = plat::get_parent(root);
        if (!up)
            break;
        root = up;
    }
    if (!root)
        return false;
    plat::Hwnd next = plat::next_dlg_tab_item(root, hwnd(), bBackwards);
    if (!next || next == hwnd())
        return false;
    // A browser taken so enters its page at the end the Tab came from (WM_SETFOCUS).
    plat::set_focus(next);
    if (plat::get_focus() == next && (plat::send_message(next, plat::WM_GETDLGCODE, 0, 0) & plat::DLGC_HASSETSEL))
        plat::send_message(next, plat::EM_SETSEL, 0, -1);
    return true;
}

std::function<bool(const html::Element&)> CDHtmlBrowser::ShownStops()
{
    // Stops the learner can see, or can once Tab has scrolled them into sight: a field with an edit
    // box, or an element laid out, inside the part of the view no other window covers (a scrolling
    // block's stops count where the block shows).
    plat::Rect client = plat::get_client_rect(hwnd());
    plat::Hwnd self = hwnd();
    return [this, client, self](const html::Element& el) {
        plat::Edit* edit = FieldEdit(el);
        if (!edit && html::focus_kind(el) == html::FocusKind::TextField)
            return false; // a field with no edit box cannot take keys
        if (edit && !edit->hwnd())
            return false;
        auto sight = m_pView->sight_of(el);
        if (!sight)
            return false;
        plat::Rect in = sight->intersect(client);
        return !in.empty() && plat::rect_shows(self, in);
    };
}

void CDHtmlBrowser::EnterPage(bool bBackwards)
{
    if (html::Element* el = html::next_focus_stop(m_page.document(), nullptr, bBackwards, ShownStops())) {
        SetPageFocus(el, true);
        return;
    }
    // A page with nothing to stop at (or whose stops are all under other windows) would hold a
    // focus that shows nowhere: Tab goes on to the dialog's next control. Pages passing it on to
    // each other stop after a round of them.
    static int s_nPassing = 0;
    if (s_nPassing >= 8)
        return;
    ++s_nPassing;
    LeavePage(bBackwards);
    --s_nPassing;
}

void CDHtmlBrowser::ClearFields()
{
    // The elements may be gone already (a new document); only the edit boxes are touched.
    auto fields = std::move(m_fields);
    m_fields.clear();
    for (auto& [el, field] : fields)
        if (field.edit)
            field.edit->destroy_window();
    m_pFieldsDoc = nullptr;
}

void CDHtmlBrowser::SyncFields()
{
    if (!hwnd() || m_bSyncing)
        return;
    m_bSyncing = true;
    html::Document& doc = m_page.document();
    if (&doc != m_pFieldsDoc || doc.structure_revision() != m_nFieldsStructure)
        ClearFields();
    m_pFieldsDoc = &doc;
    m_nFieldsStructure = doc.structure_revision();

    for (const html::FieldBox& fb : m_pView->form_fields(true)) {
        if (!fb.element || !IsTextField(fb.type))
            continue;
        Field& field = m_fields[fb.element];
        std::string value = fb.element->attr_or("value");
        if (!field.edit) {
            field.edit = std::make_unique<plat::Edit>();
            uint32_t style = plat::WS_CHILD | plat::WS_TABSTOP | plat::ES_AUTOHSCROLL;
            if (fb.type == "password")
                style |= plat::ES_PASSWORD;
            if (fb.element->has_attr("readonly"))
                style |= plat::ES_READONLY;
            plat::Rect r = fb.box.inflate(-1, -1);
            field.edit->create(hwnd(), r.empty() ? fb.box : r, style, 0, value);
            field.value = value;
        } else if (value != field.value) {
            field.value = value;
            plat::set_window_text(field.edit->hwnd(), value);
        }
        plat::Hwnd h = field.edit->hwnd();
        if (!h)
            continue;
        ApplyFieldStyle(field, fb);
        plat::Rect inner = fb.box.inflate(-1, -1);
        if (inner.empty())
            inner = fb.box;
        plat::Rect shown = inner.intersect(fb.visible);
        if (shown.empty()) {
            if (plat::is_window_visible(h))
                plat::show_window(h, plat::SW_HIDE);
            continue;
        }
        if (plat::get_window_rect(h) != shown.offset(plat::client_to_screen(hwnd(), {})))
            plat::set_window_pos(h, 0, shown.left, shown.top, shown.width(), shown.height(),
                plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
        if (!(plat::get_style(h) & plat::WS_VISIBLE))
            plat::show_window(h, plat::SW_SHOWNA);
    }
    m_nPaintedRevision = doc.revision();
    m_bSyncing = false;
}

void CDHtmlBrowser::ApplyFieldStyle(Field& field, const html::FieldBox& fb)
{
    // The edit box wears the field's own font and colours, as the page styles them.
    plat::FontRef font = fb.font ? fb.font : plat::Font::create("宋体", 12);
    plat::Brush background { false, fb.background };
    bool repaint = fb.text_color != field.textColor || !(background == field.background);
    field.textColor = fb.text_color;
    field.background = background;
    if (font != field.font) {
        field.font = font;
        plat::set_font(field.edit->hwnd(), font, true);
    } else if (repaint) {
        plat::invalidate_rect(field.edit->hwnd(), nullptr, true);
    }
}

intptr_t CDHtmlBrowser::OnFieldColors(plat::DC& dc, plat::Hwnd hEdit)
{
    for (auto& [el, field] : m_fields) {
        if (!field.edit || field.edit->hwnd() != hEdit || !field.font)
            continue;
        dc.set_text_color(field.textColor);
        dc.set_bk_color(field.background.color);
        return intptr_t(&field.background);
    }
    return 0;
}

void CDHtmlBrowser::OnEditChange(plat::Hwnd hEdit)
{
    if (m_bSyncing)
        return;
    for (auto& [el, field] : m_fields) {
        if (!field.edit || field.edit->hwnd() != hEdit)
            continue;
        std::string text = plat::u32_to_utf8(field.edit->text());
        if (text == field.value)
            return;
        field.value = text;
        if (m_page.document().holds(el))
            const_cast<html::Element*>(el)->set_attr("value", text);
        return;
    }
}

void CDHtmlBrowser::AfterInput(bool bChanged)
{
    if (!hwnd())
        return;
    if (bChanged) {
        // Only what the page change touched is painted again (a clicked row, a rollover picture).
        for (const plat::Rect& changed : m_pView->take_damage())
            plat::invalidate_rect(hwnd(), &changed, true);
        QXV_CLICK_TRACE("damage");
    }
    SyncFields();
    QXV_CLICK_TRACE("synced");
}

void CDHtmlBrowser::UpdateCursor(plat::Point p)
{
    plat::set_cursor(m_pView->clickable_at(p) ? plat::Cursor::Hand : plat::Cursor::Arrow);
}

intptr_t CDHtmlBrowser::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case plat::WM_SIZE:
        m_pView->set_size({ plat::get_x_lparam(lp), plat::get_y_lparam(lp) });
        AfterInput(true);
        return 0;
    case plat::WM_ERASEBKGND:
        return 1;
    case plat::WM_PAINT: {
        {
            plat::WindowDC wdc = plat::begin_paint(hwnd());
            m_pView->set_size(plat::get_client_rect(hwnd()).size());
            if (plat::Surface* target = wdc->surface()) {
                // Each update rectangle on its own: a clicked row and the row it took the mark
                // from are drawn, not every row between them.
                if (wdc.paint_rect().empty())
                    m_pView->draw(*target, wdc->origin(), nullptr);
                else
                    for (const plat::Rect& area : wdc.paint_rects()) {
                        m_pView->draw(*target, wdc->origin(), &area);
                        QXV_CLICK_TRACE("area", long(area.height()));
                    }
            }
            // A page whose layout would take more work than a page may is shown refused (in
            // Chinese, by the view); the log says which page, once a navigation.
            if (m_pView->layout_refused() && m_nRefusalLogged != m_nNavigations) {
                m_nRefusalLogged = m_nNavigations;
                Globals::WriteLog("page not shown: " + m_strLocation + ": its layout took more than a page may ("
                    + std::to_string(m_pView->layout_work()) + " element layouts)");
            }
            if (m_bFocusFrame && plat::get_focus() == hwnd()) {
                if (html::Element* el = HeldFocus())
                    if (auto box = m_pView->element_box(*el))
                        wdc->draw_focus_rect(FocusFrame(*el, *box));
            }
        }
        // A layout that moved (a page changed by code) moves the fields after this paint.
        if (m_page.document().revision() != m_nPaintedRevision && !m_bSyncPosted) {
            m_bSyncPosted = true;
            plat::post_message(hwnd(), kSyncMessage);
        }
        return 0;
    }
    case kSyncMessage:
        m_bSyncPosted = false;
        SyncFields();
        return 0;
    case plat::WM_MOUSEMOVE: {
        if (!m_bTrackingLeave) {
            m_bTrackingLeave = true;
            plat::track_mouse_event(hwnd(), plat::TME_LEAVE);
        }
        plat::Point p = PointOf(lp);
        bool changed = m_pView->mouse_move(p);
        UpdateCursor(p);
        AfterInput(changed || (wp & plat::MK_LBUTTON));
        return 0;
    }
    case plat::WM_MOUSELEAVE:
        m_bTrackingLeave = false;
        AfterInput(m_pView->mouse_leave());
        return 0;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_LBUTTONDBLCLK: {
        plat::Hwnd self = hwnd();
        // A press takes the focus to what it hit (a link or button), without the frame; a field hit
        // beside its edit box (its border) gives the edit box the keys.
        html::Element* hit = html::focus_stop_of(m_pView->element_at(PointOf(lp)));
        SetPageFocus(hit, false);
        plat::Edit* edit = hit ? FieldEdit(*hit) : nullptr;
        if (!edit || !edit->hwnd() || plat::get_focus() != edit->hwnd())
            plat::set_focus(self);
        plat::set_capture(self);
        AfterInput(m_pView->mouse_down(PointOf(lp)));
        return 0;
    }
    case plat::WM_LBUTTONUP: {
        plat::Hwnd self = hwnd();
        if (plat::get_capture() == self)
            plat::release_capture();
        // The click may run handlers that rebuild this page or close its dialog.
        bool changed = m_pView->mouse_up(PointOf(lp));
        QXV_CLICK_TRACE("clicked");
        if (plat::is_window(self))
            AfterInput(changed);
        return 0;
    }
    case plat::WM_MOUSEWHEEL:
    case plat::WM_MOUSEHWHEEL: {
        plat::Point p = plat::screen_to_client(hwnd(), PointOf(lp));
        int notches = int(int16_t(plat::hi_word(wp))) / 120;
        if (notches == 0)
            notches = int(int16_t(plat::hi_word(wp))) > 0 ? 1 : -1;
        // The tilted wheel scrolls across, and so does the wheel with Shift held, as in browsers:
        // turning it away from the learner moves left.
        if (msg == plat::WM_MOUSEHWHEEL)
            AfterInput(m_pView->wheel_across(p, notches));
        else if (plat::lo_word(wp) & plat::MK_SHIFT)
            AfterInput(m_pView->wheel_across(p, -notches));
        else
            AfterInput(m_pView->wheel(p, notches));
        return 0;
    }
    case plat::WM_RBUTTONDOWN:
    case plat::WM_RBUTTONUP:
    case plat::WM_CONTEXTMENU:
        return 0; // the page never shows a context menu
    case plat::WM_COMMAND:
        if (plat::hi_word(wp) == plat::EN_CHANGE)
            OnEditChange(plat::Hwnd(lp));
        return 0;
    case plat::WM_CTLCOLOREDIT:
    case plat::WM_CTLCOLORSTATIC:   // a read-only field asks this way
        if (wp)
            return OnFieldColors(*reinterpret_cast<plat::DC*>(wp), plat::Hwnd(lp));
        return 0;
    case plat::WM_SETCURSOR:
        return 1;
    case plat::WM_SETFOCUS: {
        // Taken by Tab from outside the page (the dialog's navigation): the page's first stop takes
        // the focus, its last with Shift+Tab.
        plat::Hwnd from = plat::Hwnd(wp);
        bool fromOutside = from != hwnd() && !(from && plat::is_child(hwnd(), from));
        if (fromOutside && KeyDown(plat::VK_TAB)) {
            EnterPage(KeyDown(plat::VK_SHIFT));
            return 0;
        }
        InvalidateFocusFrame();
        return plat::Window::window_proc(msg, wp, lp);
    }
    case plat::WM_KILLFOCUS:
        InvalidateFocusFrame();
        return plat::Window::window_proc(msg, wp, lp);
    case plat::WM_KEYDOWN: {
        // Keys the dialog passed on to the page (Enter and Esc in the dialogs that keep them).
        plat::Message key { hwnd(), msg, wp, lp, 0, {} };
        if (TranslateKey(key))
            return 0;
        return plat::Window::window_proc(msg, wp, lp);
    }
    default:
        return plat::Window::window_proc(msg, wp, lp);
    }
}
