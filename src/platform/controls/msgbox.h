#pragma once
// Message boxes. In a live run a box is a modal window with the owner disabled (with no owner given,
// the active window is the owner when it is a dialog, as the framework's boxes use the main window,
// and none otherwise, so a box never goes with a passing popup); without a display
// (tests, tools) a policy answers it at once. Every box is recorded, so tests can see what a learner
// would have been told.
//
// The box window: the caption in a title strip, an icon for MB_ICON*, the text word-wrapped, and the
// buttons of the type (the first one is the default), at least as wide as its caption needs. Enter
// answers the focused button, a button's underlined letter (Y, N) answers that button, and Esc
// answers Cancel (or OK on a box with only OK).
#include "platform/base/control_codes.h"
#include "platform/base/handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Button sets and icons, as the window system numbers them.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
// Answers (IDOK, IDCANCEL, IDYES, IDNO) are the dialog command ids of control_codes.h.

struct MessageBoxRecord {
    Hwnd owner { kNoWindow };
    std::string text;
    std::string caption;
    unsigned type { 0 };
    int answer { 0 };
};

// Shows a box and returns the button chosen.
int message_box(Hwnd owner, std::string_view text, std::string_view caption = "Varnok", unsigned type = MB_OK);

// The answering policy used without a display: given the box, returns the answer. The default
// answers OK / Yes. Returns the previous policy.
using MessageBoxPolicy = std::function<int(const MessageBoxRecord&)>;
MessageBoxPolicy set_message_box_policy(MessageBoxPolicy policy);
// How boxes are shown: Automatic draws a modal box when the screen is live and asks the policy
// otherwise; Window always draws one (tests drive it with the headless driver); Policy never does.
// A box asked for on another thread is shown by the UI thread while the caller waits.
enum class MessageBoxDisplay { Automatic, Window, Policy };
MessageBoxDisplay set_message_box_display(MessageBoxDisplay display);
// Ends the open box windows of `owner` (every open box when owner is kNoWindow) as a learner who
// declines would: Cancel where the box has it, else No, else OK. Returns how many were ended. A box
// answered by the policy is never open, so there is nothing to end then.
int end_message_boxes(Hwnd owner = kNoWindow);
// A run told to stop waits for nobody: the open boxes are ended as above, and from now on every box
// is answered so at once, without a window (and recorded). UI thread; false lets boxes wait for
// their answer again.
void decline_message_boxes(bool on);
// True while boxes are declined so.
bool message_boxes_declined();
// Every box shown so far in this process (headless and live), oldest first.
const std::vector<MessageBoxRecord>& message_box_log();
void clear_message_box_log();

} // namespace plat
