#pragma once
// Shared packs for the targets that read dat/common: a pack of named files written by hand in the
// container's layout (the files' bytes, then the list read backwards from the signature at the end).
#include "core/CExtractFiles.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

inline void put_u32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

// (name, bytes) files in one top-level list, entry 0 first.
inline std::string common_pack(const std::vector<std::pair<std::string, std::string>>& files)
{
    std::string out;
    std::vector<uint32_t> offsets;
    for (const auto& f : files) {
        offsets.push_back(uint32_t(out.size()));
        out += f.second;
    }
    for (size_t i = files.size(); i-- > 0;) {
        put_u32(out, offsets[i]);
        put_u32(out, uint32_t(files[i].second.size()));
        out += '\0';
        out += files[i].first;
        put_u32(out, uint32_t(files[i].first.size()));
    }
    put_u32(out, 0);
    put_u32(out, uint32_t(files.size()));
    out += CExtractFiles::kSignature;
    put_u32(out, 21);
    return out;
}

} // namespace fuzz
