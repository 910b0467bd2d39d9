// The profile reader and writer on hostile text: parsing, lookups, and a write followed by a read
// that must give back what was written (after the read rules' trimming and unquoting).
#include "platform/base/codepage.h"
#include "platform/base/profile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    plat::Profile p = plat::Profile::parse(text);
    p.get("Course", "backG_1");
    p.get_int("course", "TISHI_1_LC", 0);
    plat::parse_int_prefix(text, 7);

    // Names and a value taken from the input itself.
    size_t a = size / 3;
    size_t b = 2 * size / 3;
    // Names pass through GBK once, as a file would give them back ('?' for what GBK lacks).
    auto as_stored = [](std::string_view gbk) { return plat::gbk_to_utf8(plat::utf8_to_gbk(plat::gbk_to_utf8(gbk))); };
    std::string section = as_stored(text.substr(0, std::min<size_t>(a, 12)));
    std::string key = as_stored(text.substr(a, std::min<size_t>(b - a, 12)));
    std::string value = plat::gbk_to_utf8(text.substr(b, std::min<size_t>(size - b, 40)));
    auto updated = plat::profile_with_value(text, section, key, value);
    if (!updated)
        return 0;
    plat::Profile q = plat::Profile::parse(*updated);
    auto got = q.get(section, key);
    if (!got)
        std::abort();
    // What the read rules make of the written value, compared through GBK as the file holds it.
    std::string want = plat::utf8_to_gbk(value);
    for (char& c : want)
        if (c == '\r' || c == '\n')
            c = ' ';
    auto first = want.find_first_not_of(" \t");
    want = first == std::string::npos ? std::string() : want.substr(first, want.find_last_not_of(" \t") - first + 1);
    if (want.size() >= 2 && (want.front() == '"' || want.front() == '\'') && want.back() == want.front())
        want = want.substr(1, want.size() - 2);
    if (plat::utf8_to_gbk(*got) != want)
        std::abort();
    return 0;
}
