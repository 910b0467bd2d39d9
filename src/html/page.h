#pragma once
// The page layer a hosting dialog talks to: it loads pages, holds the current Document (the
// truth a view draws from), dispatches clicks through the dialog's event map, emulates the pages'
// three script idioms, and calls back when a document has finished loading. Dialog logic runs
// against a Page with no view at all; a view only feeds it clicks and pointer moves.
//
// Re-entrancy: handlers routinely rebuild and re-navigate their own page, close their window or
// drive other pages. The document being dispatched stays alive until the dispatch returns, work
// queued with defer() runs after the outermost dispatch, and a Page destroyed by its own handler
// is noticed and no longer touched.
#include "html/document.h"
#include "html/event_map.h"
#include "html/exchange.h"
#include "html/loader.h"
#include "html/page_scripts.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace html {

class Page {
public:
    Page();
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Loads a file path, a file:// URL or about:blank. A page that cannot be loaded is replaced by
    // a short error page, as a browser would show one, and false is returned (error() says why).
    // Either way the document-complete callback runs afterwards.
    bool navigate(std::string_view location);
    // Lets go of the current document for a blank one, without the document-complete callback: a
    // page about to be replaced by a large one goes before the new one is built, so that the two
    // never take memory together. A document being dispatched stays alive until its dispatch
    // returns. Views of the page let go of their layout with View::release().
    void release_document();
    // The same for page bytes held in memory; relative addresses resolve against base_folder.
    bool load_html(std::string_view bytes, std::string base_folder = {});
    // Why the last load failed; empty after a good one.
    const std::string& error() const { return m_error; }
    // Called after every navigation, once the new document is in place. Dialogs push their
    // exchanged members into the page here.
    std::function<void()> on_document_complete;
    LoadLimits limits;

    Document& document() const { return *m_doc; }
    const std::shared_ptr<Document>& document_ref() const { return m_doc; }
    const PageScripts& scripts() const { return m_scripts; }
    EventMap& events() { return m_events; }

    // A click on `target` (an element of the current document; others are ignored):
    // 1. the default action of check boxes (toggle) and radio buttons (check, uncheck the group);
    // 2. the emulated row-selection script of every selectable row the target lies in;
    // 3. every matching event-map entry, in map order, until one navigates away or a handler
    //    destroys the page;
    // 4. the link's own action: "javascript:hideaction(X)", or a plain link to another file.
    void click(Element& target);
    // Clicks the first element with the id; false when there is none.
    bool click_id(std::string_view id);
    // The pointer now rests on `el` (null: it left the page). Runs the rollover handlers of the
    // elements it left and entered.
    void hover(Element* el);
    Element* hovered() const;

    bool dispatching() const { return m_dispatch_depth > 0; }
    // Runs `task` once the outermost click dispatch has returned (at once when none runs).
    void defer(std::function<void()> task);

    // Data exchange with the current document.
    bool exchange(Exchange::Direction direction, const std::function<void(Exchange&)>& body);

private:
    class DispatchScope;

    void install(std::shared_ptr<Document> doc, std::string error);
    void default_action(Element& target);
    void run_row_selection(Element& target);
    void follow_link(Element& target);
    void run_rollover(Element& el, std::string_view attribute);

    std::shared_ptr<Document> m_doc;
    PageScripts m_scripts;
    std::vector<int> m_selected_rows;   // per row-selection script: the selected index, -1 none
    std::vector<TableRows> m_table_rows; // per row-selection script: its table's rows
    EventMap m_events;
    std::string m_error;

    Element* m_hover { nullptr };
    uint64_t m_hover_structure { 0 };

    int m_dispatch_depth { 0 };
    std::vector<std::function<void()>> m_deferred;
    std::shared_ptr<bool> m_alive;
};

// F1 to F12 and every key pressed with Ctrl belong to the live question's key hook, never to a
// page view (no reload, print or find); the view reports them handled. Virtual-key codes.
bool is_question_hook_key(int vk, bool ctrl_down);

} // namespace html
