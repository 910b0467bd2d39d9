// The driver's action-script reader on hostile bytes: a script is read whole or refused with the
// number of a line it holds, and every action it gives stays within the reader's limits.
#include "lib/drive_actions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tool::DriveScript script = tool::parse_drive_actions(text);
    const size_t lines = size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    if (!script.ok()) {
        if (!script.actions.empty() || script.error_line < 1 || size_t(script.error_line) > lines)
            std::abort();
        return 0;
    }
    if (script.actions.size() > tool::DriveLimits::kMaxActions)
        std::abort();
    int last = 0;
    for (const tool::DriveAction& a : script.actions) {
        if (a.line <= last || size_t(a.line) > lines)
            std::abort();
        last = a.line;
        auto in_range = [](plat::Point p) {
            return std::abs(p.x) <= tool::DriveLimits::kMaxCoordinate && std::abs(p.y) <= tool::DriveLimits::kMaxCoordinate;
        };
        if (!in_range(a.at) || !in_range(a.to) || a.mods > 7 || a.ms > tool::DriveLimits::kMaxWait
            || a.text.size() > tool::DriveLimits::kMaxText)
            std::abort();
        if (a.op == tool::DriveOp::Key && tool::drive_key_name(a.vk).empty())
            std::abort();
    }
    tool::drive_key_code(text.substr(0, 8));
    return 0;
}
