/*
 * Decodes a GIF held in memory in one forward pass: header and palette, skipped extensions, then
 * the image's sub-blocks joined into one string whose LZW codes expand to palette indices. Colours
 * are looked up only once the index count matches the picture size. The byte helpers share one
 * cursor and give -1 past the end, which stops the sub-block loops.
 */
#pragma once
// A small GIF reader for checking the generator's GIF writer: the first image of the file, its
// global colour table and LZW data. Returns an empty surface on anything it does not understand.
#include "platform/draw/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qxvtest {

inline plat::Surface read_gif(const std::string& bytes)
{
    size_t pos = 0;
    auto u8 = [&]() -> int { return pos < bytes.size() ? uint8_t(bytes[pos++]) : -1; };
    auto u16 = [&]() { int lo = u8(), hi = u8(); return lo < 0 || hi < 0 ? -1 : lo | (hi << 8); };
    if (bytes.compare(0, 6, "GIF89a") != 0 && bytes.compare(0, 6, "GIF87a") != 0)
        return {};
    pos = 6;
    int w = u16(), h = u16(), flags = u8();
    u8();
    u8();
    std::vector<uint32_t> palette;
    if (flags & 0x80) {
        int n = 1 << ((flags & 7) + 1);
        for (int i = 0; i < n; ++i) {
            int r = u8(), g = u8(), b = u8();
            palette.push_back(plat::argb(uint8_t(r), uint8_t(g), uint8_t(b)));
        }
    }
    for (;;) {
        int block = u8();
        if (block == 0x21) { // extension: label, then sub-blocks
            u8();
            for (int n; (n = u8()) > 0;)
                pos += size_t(n);
            continue;
        }
        if (block != 0x2C)
            return {};
        break;
    }
    u16();
    u16();
    int iw = u16(), ih = u16();
    int iflags = u8();
    // The image must cover the whole screen, with no local colour table (0x80) and no interlacing
    // (0x40), because rows are later filled in order from the global palette.
    if (iw != w || ih != h || (iflags & 0xC0) || w <= 0 || h <= 0)
        return {};
    int min_code = u8();
    if (min_code < 2 || min_code > 8)
        return {};
    std::string data;
    for (int n; (n = u8()) > 0;) {
        if (pos + size_t(n) > bytes.size())
            return {};
        data.append(bytes, pos, size_t(n));
        pos += size_t(n);
    }

    const int clear = 1 << min_code, end = clear + 1;
    std::vector<std::vector<uint8_t>> table;
    int width = 0, next = 0;
    auto reset = [&] {
        // Two empty slots stand for the clear and end codes, so a code is also its table index.
        // With min_code 2, clear is 4, end is 5, the first free code is 6 and codes start 3 bits
        // wide.
        table.assign(size_t(clear) + 2, {});
        for (int i = 0; i < clear; ++i)
            table[size_t(i)] = { uint8_t(i) };
        width = min_code + 1;
        next = end + 1;
    };
    reset();
    std::vector<uint8_t> out;
    size_t bit = 0;
    int prev = -1;
    for (;;) {
        if (bit + size_t(width) > data.size() * 8)
            return {};
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit)
            code |= ((uint8_t(data[bit / 8]) >> (bit % 8)) & 1) << i;
        if (code == clear) {
            reset();
            prev = -1;
            continue;
        }
        if (code == end)
            break;
        std::vector<uint8_t> entry;
        // The first code after a reset must be a literal. It adds no table entry, as there is no
        // previous string to extend.
        if (prev < 0) {
            if (code >= clear)
                return {};
            entry = table[size_t(code)];
        } else {
            if (code < next) {
                entry = table[size_t(code)];
            } else if (code == next) {
                // The code names the entry about to be added, so it is the previous string plus
                // that string's own first index: after 0, code 6 gives 0 0.
                entry = table[size_t(prev)];
                entry.push_back(table[size_t(prev)][0]);
            } else {
                return {};
            }
            if (next < 4096) {
                std::vector<uint8_t> added = table[size_t(prev)];
                added.push_back(entry[0]);
                table.push_back(std::move(added));
                ++next;
                // Codes widen as soon as the next free one needs another bit: adding code 7 makes
                // next 8, so 3 bits become 4. At 12 bits the width stays, and a full table is kept
                // until a clear code.
                if (next == (1 << width) && width < 12)
                    ++width;
            }
        }
        out.insert(out.end(), entry.begin(), entry.end());
        prev = code;
    }
    if (out.size() != size_t(w) * size_t(h))
        return {};
    plat::Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t i = out[size_t(y) * size_t(w) + size_t(x)];
            if (i >= palette.size())
                return {};
            s.set_pixel(x, y, palette[i]);
        }
    return s;
}

} // namespace qxvtest
