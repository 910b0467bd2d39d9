// Text layout and drawing on hostile text: any bytes, any format flags, any rectangle width.
// First byte: font choice; next two: format flags; next: width; the rest is the text.
#include "platform/draw/dc.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace plat;
    if (size < 4)
        return 0;
    static const FontRef fonts[] = { Font::create("宋体", 12), Font::create("楷体", -16, 700, true, true),
        Font::create("Arial", 9) };
    static DC dc = DC::memory(64, 48);
    dc.set_font(fonts[data[0] % 3]);
    dc.set_bk_mode(data[0] & 0x80 ? BkMode::Opaque : BkMode::Transparent);
    unsigned format = unsigned(data[1]) | (unsigned(data[2]) << 8);
    format &= ~DT_CALCRECT;
    int width = int(data[3]) - 16;
    std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
    Rect r { -4, -4, -4 + width, 60 };
    Rect calc = dc.calc_text_rect(text, r, format);
    int h = dc.draw_text(text, r, format);
    if (h != calc.height())
        __builtin_trap();
    dc.text_out({ 1, 1 }, text);
    (void)dc.get_text_extent(text);
    return 0;
}
