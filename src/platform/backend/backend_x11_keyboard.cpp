// The keyboard layouts an X server holds: the groups of its keyboard description (XKB), named as
// the description names them, and the switch between them by locking a group. Kept apart because
// the X headers' names clash with the runtime's.
#ifdef QXV_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

namespace plat {

namespace {

// A connection of its own: the layouts are asked for seldom (a menu the learner opens), and the
// answers are not mixed into the connection whose events the backend reads.
struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayRef = std::unique_ptr<Display, DisplayCloser>;

DisplayRef open_xkb_display()
{
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int reason = 0;
    Display* d = XkbOpenDisplay(nullptr, nullptr, nullptr, &major, &minor, &reason);
    return DisplayRef(reason == XkbOD_Success ? d : nullptr);
}

} // namespace

// The groups in the keyboard description's order; a group without a name gives an empty entry, so
// that an entry's index is its group number. Empty when the server has no XKB.
std::vector<std::string> x11_keyboard_layouts()
{
    std::vector<std::string> out;
    DisplayRef d = open_xkb_display();
    if (!d)
        return out;
    XkbDescPtr desc = XkbAllocKeyboard();
    if (!desc)
        return out;
    if (XkbGetControls(d.get(), XkbGroupsWrapMask, desc) == Success && desc->ctrls
        && XkbGetNames(d.get(), XkbGroupNamesMask, desc) == Success && desc->names) {
        int groups = desc->ctrls->num_groups;
        if (groups > XkbNumKbdGroups)
            groups = XkbNumKbdGroups;
        for (int i = 0; i < groups; ++i) {
            std::string name;
            if (Atom a = desc->names->groups[i]) {
                if (char* text = XGetAtomName(d.get(), a)) {
                    name = text;
                    XFree(text);
                }
            }
            out.push_back(name);
        }
    }
    XkbFreeKeyboard(desc, 0, True);
    return out;
}

// Locks group `index` on the core keyboard; true once the server reports it locked.
bool x11_lock_keyboard_group(int index)
{
    if (index < 0 || index >= XkbNumKbdGroups)
        return false;
    DisplayRef d = open_xkb_display();
    if (!d || !XkbLockGroup(d.get(), XkbUseCoreKbd, unsigned(index)))
        return false;
    XkbStateRec state {};
    if (XkbGetState(d.get(), XkbUseCoreKbd, &state) != Success)
        return false;
    return state.locked_group == index;
}

// The group the core keyboard is read with now; -1 when the server cannot tell.
int x11_keyboard_group()
{
    DisplayRef d = open_xkb_display();
    XkbStateRec state {};
    if (!d || XkbGetState(d.get(), XkbUseCoreKbd, &state) != Success)
        return -1;
    return state.group;
}

} // namespace plat
#endif
