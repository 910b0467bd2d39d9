#pragma once
// The browser control of the HTML dialogs: a child window that holds a page (the truth the dialog
// logic reads and writes) and a view that draws it. It turns mouse input into page clicks, hover
// rollovers and scrolling, shows the hand over clickable elements, never shows a context menu, and
// lays real edit boxes over the page's text fields so a learner can type (Chinese included); the
// edit boxes and the fields' value attributes are kept in step both ways.
//
// Keys: the browser is a tab stop of its dialog. Taken by Tab, it gives the focus to the page's
// first field, link or button (Shift+Tab: the last); Tab and Shift+Tab move through them in
// document order, and past the last (before the first) to the dialog's next control, or round the
// page when there is none. A field takes the keys with its caret, a link or button shows a dotted
// focus frame, and Enter on it (Space on a button, check box or radio button) clicks it.
// PageUp, PageDown, Up, Down, Home, End and Space elsewhere scroll the block the focus is in, else
// the page's tallest scrolling block, else the page.
#include "html/page.h"
#include "html/view.h"
#include "platform/controls/edit.h"
#include "platform/draw/dc.h"
#include "platform/runtime/runtime.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class CDHtmlBrowser : public plat::Window {
public:
    CDHtmlBrowser();
    ~CDHtmlBrowser() override;

    // A visible child of parent at rect (parent client coordinates).
    bool Create(plat::Hwnd hParent, plat::Rect rect, int nID);

    // Loads a page (a path, a file:// address or about:blank); false when it could not be loaded
    // (an error page shows then). The page's document-complete callback has run on return.
    bool Navigate(std::string_view location);
    // Shows page bytes held in memory (the dialogs' placeholder resources).
    void LoadHtml(std::string_view bytes);
    // Lets go of the page shown (a blank one stands in) before a large page replaces it, so that
    // the two never take memory together; nothing is drawn until the next Navigate.
    void ReleasePage();
    // What the last Navigate was given.
    const std::string& GetLocationURL() const { return m_strLocation; }
    int GetNavigateCount() const { return m_nNavigations; }

    html::Page& GetPage() { return m_page; }
    html::View& GetView() { return *m_pView; }

    // Puts edit boxes on the current text fields, moves them with the layout and copies values that
    // changed on either side. Runs after navigation, input and exchanges; safe to call any time.
    void SyncFields();
    // Repaints the page (after its document changed from code).
    void Invalidate();
    // The edit box over a field, or null (tests and key routing).
    plat::Edit* FieldEdit(const html::Element& el) const;

    // The browser's own key handling, offered every key-down aimed at it or its fields: Tab and
    // Shift+Tab, and Enter or Space on a focused link or button. True when the key was used (a
    // click may have closed the browser's window then).
    bool TranslateKey(const plat::Message& msg);
    // The page element with the keyboard focus: a field whose edit box has it, or the link or
    // button the browser holds it for; null when the focus is elsewhere.
    html::Element* FocusedElement() const;
    // Gives the keys to the page's stop with this id as Tab would (a field with its text
    // selected); false when there is none that shows.
    bool FocusStop(std::string_view id);
    // Enter in the text field with id `field` presses the element with id `button` (a list's
    // start box starts as its start button does), as Enter in a form's field submits the form.
    void SetFieldButton(std::string field, std::string button) { m_fieldButtons[std::move(field)] = std::move(button); }
    // Enter in a focused field that has a button: presses it. True when it did (the click may have
    // closed the browser's window then).
    bool PressFieldButton();

    static constexpr const char* kClassName = "DHtmlBrowser";
    // Sent to itself when a repaint noticed the layout moved, so the fields follow.
    static constexpr uint32_t kSyncMessage = plat::WM_APP + 0x201;

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

private:
    struct Field {
        std::unique_ptr<plat::Edit> edit;
        std::string value; // the value both sides held after the last copy
        // The field's look as the page styles it (font, text colour, background).
        plat::FontRef font;
        plat::ColorRef textColor { 0 };
        plat::Brush background;
    };

    void ClearFields();
    void ApplyFieldStyle(Field& field, const html::FieldBox& fb);
    intptr_t OnFieldColors(plat::DC& dc, plat::Hwnd hEdit);
    void OnEditChange(plat::Hwnd hEdit);
    void AfterInput(bool bChanged);
    void UpdateCursor(plat::Point p);
    void SetPageFocus(html::Element* pElement, bool bShowFrame);
    // The stops Tab may go to now (next_focus_stop's `shown`).
    std::function<bool(const html::Element&)> ShownStops();
    // Tab came into the page from the dialog: its first stop (last, backwards) takes the focus; a
    // page without stops passes it on to the dialog's next control.
    void EnterPage(bool bBackwards);
    // Tab went past the page's last stop (first, backwards): the dialog's next control takes the
    // focus. False when the browser is its dialog's only tab stop.
    bool LeavePage(bool bBackwards);
    void InvalidateFocusFrame();
    html::Element* HeldFocus() const;
    // PageUp, PageDown, Home, End, Up, Down (and Space off a button) scroll the page or its block
    // as a browser's do; true when the key was the page's.
    bool ScrollByKey(const plat::Message& msg);

    html::Page m_page;
    std::unique_ptr<html::View> m_pView;
    std::string m_strLocation;
    int m_nNavigations { 0 };
    int m_nRefusalLogged { -1 }; // the navigation whose refused layout was logged

    std::map<const html::Element*, Field> m_fields;
    std::map<std::string, std::string, std::less<>> m_fieldButtons;
    const html::Document* m_pFieldsDoc { nullptr };
    uint64_t m_nFieldsStructure { 0 };
    uint64_t m_nPaintedRevision { 0 };
    bool m_bSyncing { false };
    bool m_bSyncPosted { false };
    bool m_bTrackingLeave { false };

    // The page element that has the focus (for a field, its edit box has the window focus), and
    // whether its frame shows (after keyboard moves, not after clicks).
    html::Element* m_pFocus { nullptr };
    std::weak_ptr<html::Document> m_wpFocusDoc;
    bool m_bFocusFrame { false };
};
