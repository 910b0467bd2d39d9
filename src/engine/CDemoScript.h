#pragma once
// The reader of the demonstration script ".slide.scr" (GBK bytes, one step per line, CR LF or LF).
//
// Lines are read as a 1023-byte buffer reads them: a longer line comes in pieces of 1022 bytes, each
// taken as a line. The keyword is the text before the first blank (0x20), compared without regard to
// ASCII case; a line without a blank is skipped silently. The argument is the rest of the line, its
// line end included. An unknown keyword (an empty one too) is reported with its argument text and
// makes no step.
//
// Lines whose argument has no defined meaning are skipped: MoveTo without a comma, a key argument
// without a comma or with its comma at index 0 or 1, InputFocus with fewer than two double quotes.
#include "engine/CRecEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDemoScript {
public:
    static constexpr size_t kLineBuffer = 1023;
    // Bigger files are refused as a whole.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    // ReportUnknown receives the argument text (UTF-8) of each line with an unknown keyword.
    static std::vector<std::unique_ptr<CRecEvent>> Parse(std::string_view gbkBytes,
        const std::function<void(const std::string&)>& ReportUnknown = {});

    // The virtual-key code of a key name ("Ctrl", "F5", "A"...), 0 for an unknown name.
    static int KeyCode(std::string_view name);
};
