/*
 * Turns the first frame of a GIF into a surface, in one forward pass over the bytes. A
 * bounds-aware reader walks the header, the colour tables and the blocks; the frame's sub-blocks
 * are joined into one buffer, LZW-decoded to colour indexes, then mapped through the palette onto
 * a transparent canvas. A graphic control block must be read before the frame it applies to, so
 * its transparent index is carried across the block loop. Page pictures without a GIF signature go
 * to the platform decoder under the same pixel limit.
 */
#include "html/gif_decode.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace html {

namespace {

constexpr int kMaxCodes = 4096;   // 12-bit codes

// The single-value reads and skip() do not check bounds, so callers ask has() first. That also
// keeps m_pos at or below the size, without which the subtraction in has() would wrap round.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> b) : m_b(b) { }
    bool has(size_t n) const { return n <= m_b.size() - m_pos; }
    uint8_t u8() { return m_b[m_pos++]; }
    int u16()
    {
        // Low byte first: 0x40 0x01 reads as 320.
        int v = m_b[m_pos] | (m_b[m_pos + 1] << 8);
        m_pos += 2;
        return v;
    }
    void skip(size_t n) { m_pos += n; }

    // The data sub-blocks that follow, appended to `out` (null: skipped). False when they run
    // past the end of the file without their terminator.
    bool sub_blocks(std::vector<uint8_t>* out)
    {
        while (has(1)) {
            size_t n = u8();
            if (n == 0)
                return true;
            if (!has(n)) {
                // A truncated last block: keep what there is.
                if (out)
                    out->insert(out->end(), m_b.begin() + long(m_pos), m_b.end());
                m_pos = m_b.size();
                return false;
            }
            if (out)
                out->insert(out->end(), m_b.begin() + long(m_pos), m_b.begin() + long(m_pos + n));
            m_pos += n;
        }
        return false;
    }

private:
    std::span<const uint8_t> m_b;
    size_t m_pos { 0 };
};

// Decodes LZW data into `out` (the frame's colour indexes); returns how many were produced. Stops
// at the end code, at the end of the data, when the frame is full, or at a code that cannot occur.
size_t lzw_decode(const std::vector<uint8_t>& data, int min_size, std::vector<uint8_t>& out)
{
    const int clear = 1 << min_size, end = clear + 1;
    std::array<uint16_t, kMaxCodes> prefix {};
    std::array<uint8_t, kMaxCodes> suffix {}, first {};
    std::array<uint8_t, kMaxCodes> stack {};
    for (int i = 0; i < clear; ++i) {
        suffix[size_t(i)] = uint8_t(i);
        first[size_t(i)] = uint8_t(i);
    }
    // Codes start one bit wider than the literals. With min_size 2 the literals are 0 to 3, clear
    // is 4, end is 5, the first free entry is 6 and codes are 3 bits wide. A prev of -1 means no
    // code has been read since the last clear.
    int size = min_size + 1, next = clear + 2, prev = -1;
    uint32_t acc = 0;
    int bits = 0;
    size_t in = 0, produced = 0;
    while (produced < out.size()) {
        while (bits < size) {
            if (in >= data.size())
                return produced;
            // Codes are packed from the lowest bit up, so new bytes go in above the bits still
            // waiting. At most 11 bits wait here, so 19 is the most the accumulator holds.
            acc |= uint32_t(data[in++]) << bits;
            bits += 8;
        }
        int code = int(acc & ((1u << size) - 1));
        acc >>= size;
        bits -= size;
        if (code == clear) {
            size = min_size + 1;
            next = clear + 2;
            prev = -1;
            continue;
        }
        if (code == end)
            return produced;
        if (prev < 0) {
            if (code > clear)
                return produced;   // only a literal may follow a clear code
        } else {
            // A code may name at most the entry about to be added; anything higher has no string
            // yet.
            if (code > next || (code == next && next >= kMaxCodes))
                return produced;
            if (next < kMaxCodes) {
                prefix[size_t(next)] = uint16_t(prev);
                // When the code is the entry being added, its string is the previous one plus that
                // string's own first byte. With min_size 2, literal 1 followed by code 6 gives 1,
                // then 1 1.
                suffix[size_t(next)] = code == next ? first[size_t(prev)] : first[size_t(code)];
                first[size_t(next)] = first[size_t(prev)];
                ++next;
                // Codes widen once the next free entry no longer fits: with 3-bit codes, filling
                // entry 7 makes next 8 and the size 4. At 12 bits the width stays, and a full
                // table is used as it is until a clear code.
                if (next == (1 << size) && size < 12)
                    ++size;
            }
        }
        // The code's string, last byte first.
        size_t depth = 0;
        int c = code;
        while (c >= clear && depth < stack.size()) {
            stack[depth++] = suffix[size_t(c)];
            c = prefix[size_t(c)];
        }
        // Leaves a free slot for the literal that is pushed next.
        if (depth >= stack.size())
            return produced;
        stack[depth++] = uint8_t(c);
        while (depth > 0 && produced < out.size())
            out[produced++] = stack[--depth];
        prev = code;
    }
    return produced;
}

plat::DecodeResult fail(std::string why)
{
    plat::DecodeResult r;
    r.error = "GIF: " + std::move(why);
    return r;
}

bool read_palette(Reader& r, int packed, std::array<plat::Pixel, 256>& palette)
{
    // The low three bits give the table size as a power of two: 0 means 2 entries and 7 means 256,
    // which is exactly what the palette holds.
    size_t entries = size_t(2) << (packed & 7);
    if (!r.has(entries * 3))
        return false;
    for (size_t i = 0; i < entries; ++i) {
        uint8_t red = r.u8(), green = r.u8(), blue = r.u8();
        palette[i] = plat::argb(red, green, blue);
    }
    return true;
}

} // namespace

plat::DecodeResult decode_gif(std::span<const uint8_t> bytes, int64_t max_pixels)
{
    max_pixels = std::min(max_pixels, plat::kMaxImagePixels);
    Reader r(bytes);
    // The 13 bytes are the signature (6) and the screen descriptor (7), which the reads below take
    // without further checks. The length test comes first so that memcmp stays inside the data.
    if (!r.has(13) || (std::memcmp(bytes.data(), "GIF87a", 6) != 0 && std::memcmp(bytes.data(), "GIF89a", 6) != 0))
        return fail("not a GIF file");
    r.skip(6);
    int screen_w = r.u16(), screen_h = r.u16();
    int packed = r.u8();
    r.skip(2);   // background colour index, aspect ratio

    // Colours a file does not define show as black.
    std::array<plat::Pixel, 256> global {};
    global.fill(plat::argb(0, 0, 0));
    if ((packed & 0x80) && !read_palette(r, packed, global))
        return fail("colour table cut short");

    int transparent = -1;
    while (r.has(1)) {
        int block = r.u8();
        if (block == 0x3B)
            break;
        if (block == 0x21) {
            if (!r.has(1))
                break;
            int label = r.u8();
            if (label == 0xF9) {
                std::vector<uint8_t> gce;
                r.sub_blocks(&gce);
                // Bit 0 of the first byte says whether the index in the fourth is used. A later
                // control block replaces an earlier one.
                if (gce.size() >= 4)
                    transparent = (gce[0] & 1) ? gce[3] : -1;
            } else {
                r.sub_blocks(nullptr);
            }
            continue;
        }
        if (block != 0x2C)
            return fail("unknown block " + std::to_string(block));
        if (!r.has(9))
            return fail("image descriptor cut short");
        int left = r.u16(), top = r.u16(), w = r.u16(), h = r.u16();
        int frame_packed = r.u8();
        // Starting from the global colours, a shorter local table leaves the entries beyond it at
        // their global values.
        std::array<plat::Pixel, 256> local = global;
        if ((frame_packed & 0x80) && !read_palette(r, frame_packed, local))
            return fail("local colour table cut short");
        if (!r.has(1))
            return fail("image data missing");
        int min_size = r.u8();
        if (min_size < 1 || min_size > 11)
            return fail("bad code size " + std::to_string(min_size));
        if (w <= 0 || h <= 0)
            return fail("empty frame");
        // The logical screen holds the frame; files that give it no size (or too small a one)
        // are shown at the frame's extent, as browsers do.
        int canvas_w = std::max(screen_w, left + w), canvas_h = std::max(screen_h, top + h);
        // Checked before the index buffer and the surface are allocated. The product is taken in
        // 64 bits, since two sides could overflow an int.
        if (canvas_w > plat::kMaxImageSide || canvas_h > plat::kMaxImageSide
            || int64_t(canvas_w) * canvas_h > max_pixels)
            return fail("picture too large");

        std::vector<uint8_t> data;
        // The result is ignored on purpose: data that ends without a terminator is still decoded
        // as far as it goes.
        r.sub_blocks(&data);
        std::vector<uint8_t> indexes(size_t(w) * size_t(h));
        size_t produced = lzw_decode(data, min_size, indexes);
        if (produced == 0)
            return fail("no image data");

        plat::Surface s(canvas_w, canvas_h, plat::kTransparent);
        const bool interlaced = (frame_packed & 0x40) != 0;
        // Interlaced frames store rows in four passes: every 8th from 0, every 8th from 4, every
        // 4th from 2, every 2nd from 1.
        static constexpr int kPassStart[] = { 0, 4, 2, 1 }, kPassStep[] = { 8, 8, 4, 2 };
        int pass = 0, y = 0;
        for (int row = 0; row < h; ++row) {
            int dest = row;
            if (interlaced) {
                // Moves on to the next pass that has a row inside the frame, skipping passes that
                // are empty in short frames. For h = 5 the rows land at 0, 4, 2, 1, 3.
                while (pass < 4 && y >= h) {
                    ++pass;
                    y = pass < 4 ? kPassStart[pass] : h;
                }
                dest = y;
                y += kPassStep[std::min(pass, 3)];
            }
            size_t base = size_t(row) * size_t(w);
            // Rows past the decoded data are left as the canvas was created, transparent.
            if (base >= produced)
                break;
            plat::Pixel* out = s.row(top + dest) + left;
            for (int x = 0; x < w && base + size_t(x) < produced; ++x) {
                uint8_t k = indexes[base + size_t(x)];
                // With no transparent colour the index is -1, which no byte equals.
                out[x] = k == transparent ? plat::kTransparent : local[k];
            }
        }
        plat::DecodeResult result;
        result.image = std::make_shared<const plat::Image>(std::move(s));
        return result;
    }
    return fail("no image in the file");
}

plat::DecodeResult decode_page_picture(std::span<const uint8_t> bytes)
{
    // Four bytes only choose the decoder; decode_gif checks the full signature, and its failure is
    // final.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "GIF8", 4) == 0)
        return decode_gif(bytes, kMaxPagePicturePixels);
    return plat::decode_image(bytes, kMaxPagePicturePixels);
}

} // namespace html
