#pragma once
// The action scripts of varnok-drive: one action a line, coordinates in client pixels of the frame
// window, modifiers any of "shift", "ctrl" and "alt" after the arguments.
//
//   move X Y              click X Y [mods]      dblclick X Y [mods]     rclick X Y [mods]
//   down X Y              up X Y                drag X1 Y1 X2 Y2 [mods]
//   key NAME [mods]       type TEXT             wait MS
//   choose CMD            dismiss               answer OK|CANCEL|YES|NO
//
// A line whose first non-blank character is '#' is a comment, and so is everything from a '#'
// that starts a word on any line but a "type" line, whose text (everything after "type" and one
// blank) is taken as it is. Keywords, key names and modifiers match without regard to case. Key
// names: letters, digits, F1 to F12, ENTER, ESC, TAB, DELETE, BACK, UP, DOWN, LEFT, RIGHT, SPACE,
// HOME, END.
//
// The script is untrusted: it is refused as a whole, with the number of the first bad line, when
// it is too big, a line is too long, a number is out of range, a word is unknown, or a text is not
// UTF-8.
#include "platform/base/geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

enum class DriveOp : uint8_t {
    Move,
    Click,
    DblClick,
    RClick,
    Down,
    Up,
    Drag,
    Key,
    Type,
    Wait,
    Choose,
    Dismiss,
    Answer,
};

enum class DriveAnswer : uint8_t { Ok, Cancel, Yes, No };

inline constexpr uint8_t kDriveShift = 1;
inline constexpr uint8_t kDriveCtrl = 2;
inline constexpr uint8_t kDriveAlt = 4;

struct DriveAction {
    DriveOp op { DriveOp::Move };
    int line { 0 };
    plat::Point at {};
    plat::Point to {};      // drag: where the button is released
    uint8_t mods { 0 };
    uint32_t vk { 0 };      // key
    std::string text;       // type (UTF-8)
    uint32_t ms { 0 };      // wait
    uint32_t command { 0 }; // choose
    DriveAnswer answer { DriveAnswer::Ok };
};

struct DriveScript {
    std::vector<DriveAction> actions;
    std::string error; // empty when the whole script was read
    int error_line { 0 };

    bool ok() const { return error.empty(); }
};

struct DriveLimits {
    static constexpr size_t kMaxBytes = 4u << 20;
    static constexpr size_t kMaxLine = 4096;
    static constexpr size_t kMaxActions = 100000;
    static constexpr int kMaxCoordinate = 32767;
    static constexpr uint32_t kMaxWait = 3600000; // one hour of virtual time
    static constexpr size_t kMaxText = 2048;      // bytes of one "type" text
};

DriveScript parse_drive_actions(std::string_view text);

// The virtual-key code of a key name of the scripts (case-insensitive), or none.
std::optional<uint32_t> drive_key_code(std::string_view name);
// The script name of a virtual-key code ("A", "F5", "ENTER"), empty for a key the scripts cannot name.
std::string drive_key_name(uint32_t vk);
// " shift ctrl alt" for the modifier bits (empty for none).
std::string drive_mods_text(uint8_t mods);

} // namespace tool
