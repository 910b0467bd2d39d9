/*
 * Converts to GBK and back again, so a character lost on the way shows as a difference and throws.
 */
#include "lib/gbk_text.h"

#include "platform/base/codepage.h"

#include <stdexcept>

namespace tool {

std::string strict_gbk(std::string_view utf8, std::string_view what)
{
    std::string gbk = plat::utf8_to_gbk(utf8);
    if (!plat::is_valid_utf8(utf8) || plat::gbk_to_utf8(gbk) != utf8)
        throw std::invalid_argument("text of " + std::string(what) + " has characters GBK cannot hold");
    return gbk;
}

} // namespace tool
