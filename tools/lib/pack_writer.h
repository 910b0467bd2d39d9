#pragma once
// Writes packs in the container format the program reads: the packed files' bytes, then the file
// list (entry N-1 first, entry 0 last), the base, the count, the signature and its length. Folders
// hold their own files followed by a nested table without a signature. For test fixtures and the
// content generator; the program itself never writes packs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

struct PackEntry {
    std::string name; // stored bytes (GBK)
    std::string data; // a file's bytes
    bool folder { false };
    uint8_t extra_flags { 0 }; // flag bits beyond the folder bit, which readers must ignore
    std::vector<PackEntry> children;

    // A file or folder named by UTF-8 text (stored as GBK).
    static PackEntry file(std::string_view utf8_name, std::string data);
    static PackEntry folder_of(std::string_view utf8_name, std::vector<PackEntry> children);
    // A file whose stored name is given as raw bytes.
    static PackEntry raw_file(std::string name_bytes, std::string data);
};

enum class PackSignature {
    current,  // "2C3RIJUEHUESAPSPPPOSA"
    file_list // "This is a file list ."
};

struct PackOptions {
    PackSignature signature { PackSignature::current };
    // Filler bytes before the packed data; the top table's base is then this many bytes, and its
    // offsets count from there.
    uint32_t base { 0 };
};

std::string build_pack(const std::vector<PackEntry>& entries, const PackOptions& options = {});
// The older flat layout: files only, absolute offsets, no base and no flags byte.
std::string build_flat_pack(const std::vector<PackEntry>& entries, PackSignature signature = PackSignature::current);
bool write_pack(const std::string& path, const std::vector<PackEntry>& entries, const PackOptions& options = {});

// Little-endian 32-bit append, for hand-made damaged packs.
void put_u32(std::string& out, uint32_t v);
const char* signature_text(PackSignature signature);

} // namespace tool
