// The frame script reader on hostile text: frames, hint lines, numbers and focus items. Every
// result must stay inside the reader's bounds.
#include "engine/CCourseScript.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CCourseScript script(text);
    // Names ending in 'x' are missing pictures, so reading stops at different frames.
    auto frames = script.ReadFrames([](const std::string& name) { return !name.empty() && name.back() != 'x'; });
    if (frames.size() > size_t(CCourseScript::kMaxFrames))
        std::abort();
    for (const auto& f : frames) {
        if (f.m_arrLines.size() > size_t(CCourseScript::kMaxHintLines))
            std::abort();
        for (const auto& item : ParseFocusItems(f.m_strFocus))
            if (item.m_nKind == 1 && item.m_arrPoints.empty())
                std::abort();
    }
    // The item and number readers on the raw bytes too.
    ParseFocusItems(text);
    ParseScriptPoint(text);
    ParseScriptColor(text);
    ParseHintText(text);
    return 0;
}
