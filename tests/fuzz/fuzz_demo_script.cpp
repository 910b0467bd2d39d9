// The demonstration script reader on hostile bytes: every step it makes has a known type, and the
// reader never reports more lines than the input holds.
#include "engine/CDemoScript.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t reports = 0;
    auto steps = CDemoScript::Parse(bytes, [&](const std::string&) { ++reports; });
    if (steps.size() + reports > size)
        std::abort();
    for (const auto& s : steps)
        if (s->m_nType < CRecEvent::Delay || s->m_nType > CRecEvent::Goto)
            std::abort();
    CDemoScript::KeyCode(bytes.substr(0, 16));
    return 0;
}
