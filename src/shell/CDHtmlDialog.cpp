/*
 * Runs a dialog whose whole content is an HTML page shown by a browser control. Creation makes the
 * host window, then the browser, then the first page; each finished load comes back through a
 * callback set in the constructor, which pushes the dialog's members into the page. Key messages
 * enter at pre_translate_message and pass through the page's own shortcuts before the standard
 * dialog handling.
 */
#include "shell/CDHtmlDialog.h"

#include "shell/ShellTemplates.h"

CDHtmlDialog::CDHtmlDialog(int nIDTemplate, int nHtmlResID)
    : plat::Dialog(nIDTemplate)
    , m_nIDTemplate(nIDTemplate)
    , m_nHtmlResID(nHtmlResID)
{
    RegisterShellTemplates();
    // Scroll bars are hidden before the virtual call, so an OnDocumentComplete override finds the
    // body style already changed.
    GetPage().on_document_complete = [this] {
        if (!m_bFlatScroll)
            HidePageScrollBars();
        OnDocumentComplete(m_wndBrowser.GetLocationURL());
    };
}

CDHtmlDialog::~CDHtmlDialog()
{
    // The callback captures this and ends in a virtual call, so it is cleared before the window
    // goes down. The window is destroyed here, while m_wndBrowser is still a live member.
    GetPage().on_document_complete = nullptr;
    destroy_window();
}

bool CDHtmlDialog::Create(int nIDTemplate, plat::Window* pParent)
{
    // An id with no registered template fails before anything is changed, so the dialog keeps its
    // earlier template.
    if (nIDTemplate != m_nIDTemplate) {
        auto tpl = plat::find_dialog_template(nIDTemplate);
        if (!tpl)
            return false;
        m_nIDTemplate = nIDTemplate;
        set_template(*tpl);
    }
    return create(pParent ? pParent->hwnd() : plat::kNoWindow);
}

int CDHtmlDialog::DoModal(plat::Window* pOwner)
{
    return do_modal(pOwner ? pOwner->hwnd() : plat::kNoWindow);
}

std::string CDHtmlDialog::ResourcePage(int nHtmlResID)
{
    // Id 0 gives no text; on_init_dialog doesn't ask for it and goes to about:blank instead.
    switch (nHtmlResID) {
    case 0:
        return "";
    case 106:
    case 121:
    case 125:
    case 127:
        return "<HTML><META http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
               "<BODY ID=CHtmlDlg BGCOLOR=BLUE></BODY></HTML>";
    default:
        return "<HTML><BODY></BODY></HTML>";
    }
}

bool CDHtmlDialog::on_init_dialog()
{
    // The host comes first because the browser's parent and rectangle are both taken from it. On
    // the about:blank path OnDocumentComplete has already run by the time OnInitDialog is called,
    // so the members need usable values from construction on.
    if (!CreateBrowserHost())
        return false;
    if (!m_wndBrowser.Create(GetBrowserHost(), GetBrowserRect(), kBrowserID))
        return false;
    if (m_nHtmlResID)
        m_wndBrowser.LoadHtml(ResourcePage(m_nHtmlResID));
    else
        m_wndBrowser.Navigate("about:blank");
    return OnInitDialog() != 0;
}

int CDHtmlDialog::OnInitDialog()
{
    return 1;
}

plat::Rect CDHtmlDialog::GetBrowserRect() const
{
    plat::Hwnd host = GetBrowserHost();
    return host ? plat::get_client_rect(host) : plat::Rect {};
}

// A browser without the flat-scroll host flag shows no scroll bars: its page is cut at the
// window's edge, as a body that hides its overflow is.
void CDHtmlDialog::HidePageScrollBars()
{
    html::Element* body = GetPage().document().body();
    if (!body)
        return;
    // Adds to the page's inline style instead of replacing it: "color:red" becomes
    // "color:red;overflow:hidden;". Coming last, the new declaration wins over an earlier inline
    // overflow.
    const std::string* style = body->attr("style");
    std::string value = style ? *style : std::string();
    if (!value.empty() && value.back() != ';')
        value += ';';
    body->set_attr("style", value + "overflow:hidden;");
}

bool CDHtmlDialog::Navigate(std::string_view location)
{
    if (!m_wndBrowser.hwnd())
        return false;
    return m_wndBrowser.Navigate(location);
}

std::string CDHtmlDialog::GetCurrentUrl() const
{
    return m_wndBrowser.GetLocationURL();
}

bool CDHtmlDialog::UpdateData(bool bSaveAndValidate)
{
    // One DoDataExchange serves both directions. After a push, the edit boxes lying over the
    // fields still hold their old text, so SyncFields must run before the repaint.
    auto dir = bSaveAndValidate ? html::Exchange::Direction::FromPage : html::Exchange::Direction::ToPage;
    bool ok = GetPage().exchange(dir, [this](html::Exchange& dx) { DoDataExchange(dx); });
    if (!bSaveAndValidate) {
        m_wndBrowser.SyncFields();
        m_wndBrowser.Invalidate();
    }
    return ok;
}

void CDHtmlDialog::DoDataExchange(html::Exchange&)
{
}

void CDHtmlDialog::OnDocumentComplete(const std::string&)
{
    // An override that doesn't call this one has to push the members itself.
    UpdateData(false);
}

bool CDHtmlDialog::ShowContextMenu()
{
    return true;
}

bool CDHtmlDialog::TranslateAccelerator(plat::Message&)
{
    return false;
}

bool CDHtmlDialog::IsBrowserMessage(const plat::Message& msg) const
{
    plat::Hwnd browser = m_wndBrowser.hwnd();
    // The page's edit boxes are children of the browser window, hence the is_child test.
    return browser && (msg.hwnd == browser || plat::is_child(browser, msg.hwnd));
}

bool CDHtmlDialog::DefaultPreTranslate(plat::Message& msg)
{
    if (msg.message < plat::WM_KEYFIRST || msg.message > plat::WM_KEYLAST)
        return false;
    // A key-down aimed at the browser goes to the dialog's accelerator hook, then to the browser's
    // own handling (Tab through the page, Enter on a focused link or button).
    if ((msg.message == plat::WM_KEYDOWN || msg.message == plat::WM_SYSKEYDOWN) && IsBrowserMessage(msg)) {
        if (TranslateAccelerator(msg))
            return true;
        // The accelerator hook may have closed the window even when it returned false, so the
        // target is tested again before the browser gets the key.
        if (plat::is_window(msg.hwnd) && m_wndBrowser.TranslateKey(msg))
            return true;
    }
    return plat::Dialog::pre_translate_message(msg);
}

bool CDHtmlDialog::SelectAllInField(const plat::Message& msg)
{
    // A negative key state means the key is down: Ctrl must be held, with Alt and Shift up. The
    // browser window itself is excluded because only a field has text to select.
    if (msg.message != plat::WM_KEYDOWN || msg.wparam != 'A' || !IsBrowserMessage(msg)
        || msg.hwnd == m_wndBrowser.hwnd() || plat::get_key_state(plat::VK_CONTROL) >= 0
        || plat::get_key_state(plat::VK_MENU) < 0 || plat::get_key_state(plat::VK_SHIFT) < 0)
        return false;
    // A control reports DLGC_HASSETSEL when it understands EM_SETSEL; the range 0 to -1 then
    // covers all its text.
    if (!(plat::send_message(msg.hwnd, plat::WM_GETDLGCODE, 0, 0) & plat::DLGC_HASSETSEL))
        return false;
    plat::send_message(msg.hwnd, plat::EM_SETSEL, 0, -1);
    return true;
}

bool CDHtmlDialog::PreTranslateMessage(plat::Message& msg)
{
    // Ctrl+A in a page's field selects its text, so that what is typed next replaces it.
    if (SelectAllInField(msg))
        return true;
    // Enter in a field the page gives a button presses it (before the dialog's own Enter).
    if (msg.message == plat::WM_KEYDOWN && msg.wparam == plat::VK_RETURN && IsBrowserMessage(msg)
        && plat::get_key_state(plat::VK_CONTROL) >= 0 && plat::get_key_state(plat::VK_MENU) >= 0
        && m_wndBrowser.PressFieldButton())
        return true;
    // This test must come after the field button above, or Enter in a login field would never
    // press it. The key also bypasses TranslateAccelerator and the browser's TranslateKey.
    if (m_bPageKeepsEnterEsc && msg.message == plat::WM_KEYDOWN
        && (msg.wparam == plat::VK_RETURN || msg.wparam == plat::VK_ESCAPE))
        return BasicPreTranslate(msg);
    return DefaultPreTranslate(msg);
}

bool CDHtmlDialog::pre_translate_message(plat::Message& msg)
{
    return PreTranslateMessage(msg);
}

intptr_t CDHtmlDialog::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case plat::WM_SIZE:
        // A size message can arrive during creation, before the browser has a window.
        if (m_wndBrowser.hwnd()) {
            plat::Rect r = GetBrowserRect();
            plat::move_window(m_wndBrowser.hwnd(), r.left, r.top, r.width(), r.height(), true);
        }
        return plat::Dialog::window_proc(msg, wp, lp);
    case plat::WM_CONTEXTMENU:
        // An override returning false lets the message go on to the default handling.
        if (ShowContextMenu())
            return 0;
        break;
    default:
        break;
    }
    return plat::Dialog::window_proc(msg, wp, lp);
}
