// Our own BMP reader. Every size field of a BMP can lie, so each one is checked against the bytes
// that are really there before anything is read or allocated; a short file is an error, never a
// partly drawn picture.
#include "platform/draw/image.h"

#include "platform/draw/image_codec.h"

#include <array>
#include <climits>

namespace plat {

namespace {

using image_codec::fail;

// Decodes a BMP held in memory into a Surface, in two stages. decode_bmp has read_bmp_header fill
// a Header, applies the caller's pixel limit, then passes the same bytes and Header to decode_rle
// or decode_uncompressed. Neither decoder rechecks the palette or data offsets, so they must only
// see a Header that read_bmp_header accepted. Errors travel as text, where an empty string means
// success, and become a failed DecodeResult through fail.
enum Compression : uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitfields = 3,
    kAlphaBitfields = 6,
};

// Builds the value byte by byte, so neither alignment nor host byte order matters: 0x34 0x12 gives
// 0x1234. There is no bounds check here or in rd32; the caller must have proved the bytes exist.
uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 as an
// int would reach the sign bit.
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

// One colour channel of a 16- or 32-bit pixel, described by its mask.
class Channel {
public:
    explicit Channel(uint32_t mask = 0) : m_mask(mask)
    {
        if (mask == 0)
            return;
        // Ends only because a zero mask has already returned. For 0x03E0 this loop leaves m_shift
        // at 5 and the next one leaves m_bits at 5.
        while (!(mask & 1)) {
            mask >>= 1;
            ++m_shift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++m_bits;
        }
    }
    // Scales the channel to 0..255 whatever its width; a channel with no mask reads as 0.
    uint8_t get(uint32_t v) const
    {
        if (m_bits == 0)
            return 0;
        uint32_t x = (v & m_mask) >> m_shift;
        // Wide channels keep their top eight bits: 10-bit 1023 becomes 255. Returning here also
        // keeps the shifts by m_bits below under 32.
        if (m_bits >= 8)
            return uint8_t(x >> (m_bits - 8));
        x &= (1u << m_bits) - 1; // a mask with holes only counts its lowest run
        // Multiplying before dividing maps the largest value exactly to 255: for 5 bits, 31 gives
        // 255 and 16 gives 131.
        return uint8_t(x * 255 / ((1u << m_bits) - 1));
    }

private:
    uint32_t m_mask { 0 };
    int m_shift { 0 };
    int m_bits { 0 };
};

struct Header {
    int64_t width { 0 };
    int64_t height { 0 };
    bool top_down { false };
    int bpp { 0 };
    uint32_t compression { kRgb };
    // Once read_bmp_header succeeds this is the number of palette entries really present in the
    // file, 0 for pictures deeper than 8 bits.
    uint32_t colors_used { 0 };
    uint32_t masks[3] { 0, 0, 0 };
    // Both offsets count from the start of the file, not from the info header.
    size_t palette_offset { 0 };
    size_t palette_entry { 4 };
    size_t data_offset { 0 };
};

std::string bmp_error(const std::string& why) { return "BMP: " + why; }

// Reads and checks the file and info headers, the masks and where the palette and pixels lie.
std::string read_bmp_header(std::span<const uint8_t> b, Header& h)
{
    const size_t size = b.size();
    // 18 bytes cover the 14-byte file header and the info header's own size field, the two things
    // read before the next length check.
    if (size < 18 || b[0] != 'B' || b[1] != 'M')
        return bmp_error("not a BMP file");
    const uint32_t off_bits = rd32(&b[10]);
    const uint32_t info_size = rd32(&b[14]);
    switch (info_size) {
    case 12: case 40: case 52: case 56: case 108: case 124:
        break;
    default:
        return bmp_error("unsupported info header size " + std::to_string(info_size));
    }
    // Every fixed field read through ih below lies within info_size bytes, so this one test covers
    // them all.
    if (14 + size_t(info_size) > size)
        return bmp_error("file ends inside the info header");
    const uint8_t* ih = &b[14];
    size_t headers_end = 14 + info_size;
    // The short header has unsigned 16-bit sides, so it is never top-down. It sets no compression
    // or colour count; the defaults kRgb and 0 stand.
    if (info_size == 12) {
        h.width = rd16(ih + 4);
        h.height = rd16(ih + 6);
        h.bpp = rd16(ih + 10);
        h.palette_entry = 3;
    } else {
        h.width = int32_t(rd32(ih + 4));
        int32_t height = int32_t(rd32(ih + 8));
        h.top_down = height < 0;
        // Negated in 64 bits, since -2147483648 has no positive counterpart in 32.
        h.height = height < 0 ? -int64_t(height) : int64_t(height);
        h.bpp = rd16(ih + 14);
        h.compression = rd32(ih + 16);
        h.colors_used = rd32(ih + 32);
    }

    switch (h.compression) {
    case kRgb:
        if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32)
            return bmp_error("unsupported bit depth " + std::to_string(h.bpp));
        break;
    case kRle8:
    case kRle4:
        if (h.bpp != (h.compression == kRle8 ? 8 : 4))
            return bmp_error("RLE compression with bit depth " + std::to_string(h.bpp));
        // decode_rle places rows from the bottom without looking at top_down.
        if (h.top_down)
            return bmp_error("RLE pictures cannot be top-down");
        break;
    case kBitfields:
    case kAlphaBitfields:
        if (h.bpp != 16 && h.bpp != 32)
            return bmp_error("bit-field compression with bit depth " + std::to_string(h.bpp));
        break;
    default:
        return bmp_error("unsupported compression " + std::to_string(h.compression));
    }
    // Leaves the pixel count open with INT64_MAX; decode_bmp repeats the check with the caller's
    // limit.
    if (std::string e = image_codec::check_size(h.width, h.height, INT64_MAX, "BMP"); !e.empty())
        return e;

    if (h.compression == kBitfields || h.compression == kAlphaBitfields) {
        // A 40-byte header keeps its masks after itself; longer headers hold them.
        size_t at = 14 + 40;
        if (info_size == 40) {
            // kAlphaBitfields has a fourth mask, which is stepped over but not read.
            headers_end += h.compression == kAlphaBitfields ? 16 : 12;
            if (headers_end > size)
                return bmp_error("file ends inside the colour masks");
        }
        for (int i = 0; i < 3; ++i)
            h.masks[i] = rd32(&b[at + 4 * i]);
    } else if (h.bpp == 16) {
        h.masks[0] = 0x7C00;
        h.masks[1] = 0x03E0;
        h.masks[2] = 0x001F;
    } else if (h.bpp == 32) {
        h.masks[0] = 0xFF0000;
        h.masks[1] = 0x00FF00;
        h.masks[2] = 0x0000FF;
    }

    h.palette_offset = headers_end;
    if (h.bpp <= 8) {
        // A count above this would overrun the 256 entries read_palette fills. A count of 0 means
        // the full palette, so 8 bits with 4-byte entries takes 1024 bytes.
        const uint32_t max_colors = 1u << h.bpp;
        if (h.colors_used > max_colors)
            return bmp_error("palette of " + std::to_string(h.colors_used) + " colours for " + std::to_string(h.bpp)
                + " bits a pixel");
        const size_t count = h.colors_used ? h.colors_used : max_colors;
        headers_end += count * h.palette_entry;
        if (headers_end > size)
            return bmp_error("file ends inside the palette");
        h.colors_used = uint32_t(count);
    } else {
        // Makes read_palette copy nothing, as no palette bytes were checked for these depths.
        h.colors_used = 0;
    }

    if (off_bits == 0) {
        h.data_offset = headers_end; // some writers leave it out; the pixels follow the palette
    } else if (off_bits < 14 + info_size) {
        return bmp_error("pixel data offset " + std::to_string(off_bits) + " lies inside the headers");
    } else if (off_bits > size) {
        return bmp_error("pixel data offset " + std::to_string(off_bits) + " lies past the end of the file ("
            + std::to_string(size) + " bytes)");
    } else {
        h.data_offset = off_bits;
    }
    return {};
}

std::array<Pixel, 256> read_palette(std::span<const uint8_t> b, const Header& h)
{
    std::array<Pixel, 256> pal;
    pal.fill(argb(0, 0, 0)); // indexes past the palette show black
    for (uint32_t i = 0; i < h.colors_used; ++i) {
        // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is ignored.
        const uint8_t* e = &b[h.palette_offset + i * h.palette_entry];
        pal[i] = argb(e[2], e[1], e[0]);
    }
    return pal;
}

DecodeResult decode_uncompressed(std::span<const uint8_t> b, const Header& h)
{
    const uint64_t w = uint64_t(h.width);
    const uint64_t rows = uint64_t(h.height);
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, so stride is 12 while row_bytes
    // is 9.
    const uint64_t stride = (w * uint64_t(h.bpp) + 31) / 32 * 4;
    const uint64_t row_bytes = (w * uint64_t(h.bpp) + 7) / 8;
    // The last row may lack its padding; anything shorter is a truncated file.
    const uint64_t need = stride * (rows - 1) + row_bytes;
    // Cannot wrap: read_bmp_header accepts no data offset beyond the end of the file.
    const uint64_t have = b.size() - h.data_offset;
    if (need > have)
        return fail(bmp_error("pixel data truncated (" + std::to_string(have) + " of " + std::to_string(need) + " bytes)"));

    const auto pal = read_palette(b, h);
    const Channel r(h.masks[0]), g(h.masks[1]), bl(h.masks[2]);
    const int width = int(h.width);
    const int height = int(h.height);
    Surface s(width, height);
    for (int row = 0; row < height; ++row) {
        const uint8_t* src = &b[h.data_offset + size_t(stride) * size_t(row)];
        Pixel* dst = s.row(h.top_down ? row : height - 1 - row);
        switch (h.bpp) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
            for (int x = 0; x < width; ++x)
                dst[x] = pal[(src[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                dst[x] = pal[(x & 1) ? (src[x >> 1] & 15) : (src[x >> 1] >> 4)];
            break;
        case 8:
            // Any byte is a valid index because the array has 256 entries, however short the
            // file's palette.
            for (int x = 0; x < width; ++x)
                dst[x] = pal[src[x]];
            break;
        case 16:
            for (int x = 0; x < width; ++x) {
                uint32_t v = rd16(src + 2 * x);
                dst[x] = argb(r.get(v), g.get(v), bl.get(v));
            }
            break;
        case 24:
            for (int x = 0; x < width; ++x)
                dst[x] = argb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        case 32:
            for (int x = 0; x < width; ++x) {
                uint32_t v = rd32(src + 4 * x);
                dst[x] = argb(r.get(v), g.get(v), bl.get(v));
            }
            break;
        }
    }
    return image_codec::done(std::move(s));
}

// RLE8 and RLE4: runs and escapes, rows from the bottom. Pixels the data never reaches keep
// palette colour 0. Runs or literal blocks that leave their row or the picture are errors.
DecodeResult decode_rle(std::span<const uint8_t> b, const Header& h)
{
    const bool four = h.compression == kRle4;
    const auto pal = read_palette(b, h);
    const int w = int(h.width);
    const int height = int(h.height);
    Surface s(w, height, pal[0]);
    const size_t size = b.size();
    size_t p = h.data_offset;
    int x = 0;
    int y = 0; // counted from the bottom row
    // Writes without checking, so each caller first proves that y is a real row and that all its
    // pixels fit before w.
    auto put = [&](int index) { s.row(height - 1 - y)[x++] = pal[index]; };
    auto truncated = [&] { return fail(bmp_error("RLE data truncated")); };
    for (;;) {
        if (p + 2 > size) {
            if (y >= height)
                break; // every row done; only the end-of-picture mark is missing
            return truncated();
        }
        const int count = b[p];
        const int value = b[p + 1];
        p += 2;
        if (count > 0) {
            if (y >= height || x + count > w)
                return fail(bmp_error("RLE run runs past its row at row " + std::to_string(y)));
            // A 4-bit run alternates the two halves of value, high first: count 5 with 0x3A gives
            // 3, A, 3, A, 3.
            for (int k = 0; k < count; ++k)
                put(four ? ((k & 1) ? (value & 15) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            // May step to height or beyond; that is harmless until something tries to draw there,
            // which the run and block checks refuse.
            ++y;
        } else if (value == 1) { // end of picture
            break;
        } else if (value == 2) { // delta
            if (p + 2 > size)
                return truncated();
            x += b[p];
            y += b[p + 1];
            p += 2;
            // x == w and y == height are allowed, since a move draws nothing.
            if (x > w || y > height)
                return fail(bmp_error("RLE delta moves past the picture"));
        } else { // a literal block of `value` pixels, padded to a 16-bit boundary
            // Two pixels share a byte in RLE4, rounded up: 5 pixels take 3 bytes, and the padding
            // below makes it 4.
            const size_t bytes = four ? size_t(value + 1) / 2 : size_t(value);
            if (p + bytes > size)
                return truncated();
            if (y >= height || x + value > w)
                return fail(bmp_error("RLE literal block runs past its row at row " + std::to_string(y)));
            for (int k = 0; k < value; ++k) {
                uint8_t byte = b[p + size_t(four ? k / 2 : k)];
                put(four ? ((k & 1) ? (byte & 15) : (byte >> 4)) : byte);
            }
            // The pad byte was not part of the length check, so p can end one past size; the test
            // at the top of the loop catches that before the next read.
            p += bytes + (bytes & 1);
        }
    }
    return image_codec::done(std::move(s));
}

} // namespace

DecodeResult decode_bmp(std::span<const uint8_t> bytes, int64_t max_pixels)
{
    Header h;
    if (std::string e = read_bmp_header(bytes, h); !e.empty())
        return fail(std::move(e));
    // Must come before either decoder runs, because both allocate the whole Surface from these
    // sides.
    if (std::string e = image_codec::check_size(h.width, h.height, max_pixels, "BMP"); !e.empty())
        return fail(std::move(e));
    if (h.compression == kRle8 || h.compression == kRle4)
        return decode_rle(bytes, h);
    return decode_uncompressed(bytes, h);
}

} // namespace plat
