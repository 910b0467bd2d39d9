/*
 * Builds a pack in one string: the data goes first while offsets and sizes are noted, then the
 * tables are written from those notes. build_pack nests folders by recursion in write_level;
 * build_flat_pack writes a single list. Lengths and counts follow what they describe, so a pack is
 * read from its end backwards. Positions are 32-bit, so a pack must stay under 4 GiB.
 */
#include "lib/pack_writer.h"

#include "platform/base/codepage.h"
#include "platform/base/files.h"

namespace tool {

namespace {

struct Placed {
    uint32_t offset; // relative to the table's base
    uint32_t size;
};

// The name's length comes after the name, so an entry too is read from its end. A five-byte name
// makes 18 bytes with the flags byte and 17 without.
void put_entry(std::string& out, const PackEntry& e, const Placed& p, bool with_flags)
{
    put_u32(out, p.offset);
    put_u32(out, p.size);
    if (with_flags)
        out += char((e.folder ? 0x80 : 0) | e.extra_flags);
    out += e.name;
    put_u32(out, uint32_t(e.name.size()));
}

// Writes the entries' bytes and then their table (without signature); `base` is the absolute
// position the table's offsets count from.
void write_level(std::string& out, const std::vector<PackEntry>& entries, uint32_t base)
{
    std::vector<Placed> placed;
    for (const PackEntry& e : entries) {
        // An absolute position; the table stores it less base. Files of 10 and 5 bytes get offsets
        // 0 and 10 whatever the base.
        uint32_t start = uint32_t(out.size());
        if (e.folder) {
            // A folder's own table counts from the folder's first byte.
            write_level(out, e.children, start);
        } else {
            out += e.data;
        }
        // For a folder the size takes in its nested table, so that table's count is the last four
        // bytes of the folder.
        placed.push_back({ start - base, uint32_t(out.size() - start) });
    }
    // Testing before the decrement lets the unsigned index stop after 0, and skips an empty list.
    for (size_t i = entries.size(); i-- > 0;)
        put_entry(out, entries[i], placed[i], true);
    put_u32(out, base);
    put_u32(out, uint32_t(entries.size()));
}

} // namespace

PackEntry PackEntry::file(std::string_view utf8_name, std::string data)
{
    PackEntry e;
    e.name = plat::utf8_to_gbk(utf8_name);
    e.data = std::move(data);
    return e;
}

PackEntry PackEntry::folder_of(std::string_view utf8_name, std::vector<PackEntry> children)
{
    PackEntry e;
    e.name = plat::utf8_to_gbk(utf8_name);
    e.folder = true;
    e.children = std::move(children);
    return e;
}

// The name is not converted, so it can hold bytes that are not valid GBK.
PackEntry PackEntry::raw_file(std::string name_bytes, std::string data)
{
    PackEntry e;
    e.name = std::move(name_bytes);
    e.data = std::move(data);
    return e;
}

// Lowest byte first: 1071 (0x42F) is appended as 2F 04 00 00.
void put_u32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

const char* signature_text(PackSignature signature)
{
    return signature == PackSignature::current ? "2C3RIJUEHUESAPSPPPOSA" : "This is a file list .";
}

std::string build_pack(const std::vector<PackEntry>& entries, const PackOptions& options)
{
    // The filler is zero bytes, and its length doubles as the base, so the first entry's offset is
    // 0.
    std::string out(options.base, '\0');
    write_level(out, entries, options.base);
    std::string sig = signature_text(options.signature);
    out += sig;
    put_u32(out, uint32_t(sig.size()));
    return out;
}

std::string build_flat_pack(const std::vector<PackEntry>& entries, PackSignature signature)
{
    std::string out;
    std::vector<Placed> placed;
    for (const PackEntry& e : entries) {
        uint32_t start = uint32_t(out.size());
        out += e.data;
        placed.push_back({ start, uint32_t(e.data.size()) });
    }
    for (size_t i = entries.size(); i-- > 0;)
        put_entry(out, entries[i], placed[i], false);
    put_u32(out, uint32_t(entries.size()));
    std::string sig = signature_text(signature);
    out += sig;
    put_u32(out, uint32_t(sig.size()));
    return out;
}

bool write_pack(const std::string& path, const std::vector<PackEntry>& entries, const PackOptions& options)
{
    return plat::write_file(path, build_pack(entries, options));
}

} // namespace tool
