#pragma once
// The HTML dialog of the study shell and the activities: a dialog made from a template whose
// client area holds a browser control. It keeps the dialog's page events (by element id and by
// element class), exchanges members with the page's elements, and pushes the members into every
// page once it has finished loading. The browser never shows its context menu.
//
// Key routing follows the framework the program was written for: the runtime walks from the
// key's target up through the parents, calling each dialog's PreTranslateMessage; a dialog's
// default pre-translation first offers a key aimed at its browser to TranslateAccelerator (the
// browser's accelerator hook), then to the browser itself (Tab and Shift+Tab through the page,
// Enter on a focused link or button), then runs the standard dialog keyboard handling. Enter and
// Esc that a dialog passes on reach the page the same way once dispatched.
#include "html/exchange.h"
#include "html/page.h"
#include "platform/controls/dialog.h"
#include "platform/runtime/runtime.h"
#include "shell/CDHtmlBrowser.h"

#include <string>
#include <string_view>

class CDHtmlDialog : public plat::Dialog {
public:
    // The dialog template and the page resource shown before the first navigation (0: about:blank).
    explicit CDHtmlDialog(int nIDTemplate, int nHtmlResID = 0);
    ~CDHtmlDialog() override;

    // Modeless creation as the template says (a child pane, or a popup the parent owns).
    bool Create(int nIDTemplate, plat::Window* pParent);
    bool Create(plat::Window* pParent) { return Create(m_nIDTemplate, pParent); }
    // Modal run; the dialog's result, or -1.
    int DoModal(plat::Window* pOwner = nullptr);

    // Navigation of the dialog's own browser.
    bool Navigate(std::string_view location);
    std::string GetCurrentUrl() const;
    CDHtmlBrowser& GetBrowser() { return m_wndBrowser; }
    html::Page& GetPage() { return m_wndBrowser.GetPage(); }
    html::EventMap& GetEvents() { return m_wndBrowser.GetPage().events(); }

    // The exchange: true reads the page into the members, false pushes the members into the page.
    // False when a value could not be read (the members from that one on keep their values).
    bool UpdateData(bool bSaveAndValidate = true);

    // Overridables, named as the framework names them.
    virtual void DoDataExchange(html::Exchange& dx);
    // Runs during creation, after the browser exists; TRUE lets the dialog set the focus.
    virtual int OnInitDialog();
    // Every retrieved key message aimed at this dialog or a window inside it; true: handled.
    virtual bool PreTranslateMessage(plat::Message& msg);
    // Key-downs aimed at the browser, asked from the default pre-translation; true: handled.
    virtual bool TranslateAccelerator(plat::Message& msg);
    // The browser asks before showing its context menu; true: handled (none is shown).
    virtual bool ShowContextMenu();
    // A page has finished loading: the members go into it.
    virtual void OnDocumentComplete(const std::string& strUrl);

    // The window the browser is a child of (the dialog itself unless a dialog says otherwise) and
    // where it lies there (the whole client area unless a dialog says otherwise).
    virtual plat::Hwnd GetBrowserHost() const { return hwnd(); }
    virtual plat::Rect GetBrowserRect() const;

    // The placeholder pages of the resources.
    static std::string ResourcePage(int nHtmlResID);
    // Control id of every dialog's browser.
    static constexpr int kBrowserID = 1100;

    int m_nIDTemplate { 0 };
    int m_nHtmlResID { 0 };
    // The host flag for flat scroll bars. Without it the browser shows no scroll bars at all (the
    // framework's default); with it the page scrolls with the view's flat bars.
    int m_bFlatScroll { 0 };
    // Set by dialogs whose page keeps Enter and Esc: those key-downs then get the plain
    // pre-translation, so they neither press the default button nor cancel the dialog.
    bool m_bPageKeepsEnterEsc { false };

protected:
    // The pieces of the default pre-translation, for overrides that call them selectively.
    bool DefaultPreTranslate(plat::Message& msg);
    // The plain window pre-translation: handles nothing.
    static bool BasicPreTranslate(plat::Message&) { return false; }
    // True when the message is aimed at the browser or one of its fields.
    bool IsBrowserMessage(const plat::Message& msg) const;
    // Ctrl+A aimed at one of the page's fields: selects the field's whole text (true).
    bool SelectAllInField(const plat::Message& msg);
    void HidePageScrollBars();

    // A dialog whose browser lives in a child window of its own makes that window here: it runs
    // during creation before the browser is made (and OnInitDialog after it); false fails creation.
    virtual bool CreateBrowserHost() { return true; }

    // The runtime's hooks, forwarding to the framework's names above; final, so that a dialog
    // overrides OnInitDialog and PreTranslateMessage and cannot skip them by overriding these.
    bool on_init_dialog() final;
    bool pre_translate_message(plat::Message& msg) final;
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

    CDHtmlBrowser m_wndBrowser;
};
