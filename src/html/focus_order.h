#pragma once
// Keyboard focus in a page: which elements Tab and Shift+Tab stop at, in document order, and what
// Enter and Space do on them. Fields, links and buttons take the focus; a radio group is one stop
// (its checked button, else its first).
#include "html/document.h"

#include <functional>

namespace html {

enum class FocusKind {
    None,
    TextField, // <input> text or password, <textarea>
    Toggle,    // check box, radio button
    Button,    // <input> button, submit, reset or image; <button>
    Link,      // <a> with an address
    Other,     // <select>
};

// What kind of stop an element is, disabled and hidden inputs being none.
FocusKind focus_kind(const Element& el);

// The stop after `from` in document order (before it with `backwards`), wrapping round at the
// end; from null, the first (last) stop. Only elements `shown` accepts count. Null when there is
// no stop, or `from` when it is the only one.
Element* next_focus_stop(const Document& doc, const Element* from, bool backwards,
    const std::function<bool(const Element&)>& shown);

// The focus stop an element lies in (itself, or the link or button around it), or null.
Element* focus_stop_of(Element* el);

} // namespace html
