/*
 * Turns drawn surfaces into the bytes of picture files. BMP and GIF are put together here as
 * little-endian byte strings, while JPEG and PNG go to the platform's encoders, and the extension
 * of the file name decides between the four. An empty string stands for failure on the way up from
 * the encoders. render_pictures makes one pool job per picture, which paints and encodes it, and
 * turns an empty result into an exception.
 */
#include "lib/picture_writer.h"

#include "lib/job_pool.h"

#include "platform/base/codepage.h"
#include "platform/draw/image.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace tool {

namespace {

void put16(std::string& out, uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void put32(std::string& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// LZW codes packed least significant bit first into sub-blocks of at most 255 bytes.
class BitPacker {
public:
    // The new code goes in above the bits still waiting: code 4 and then code 5, both 3 bits wide,
    // leave 4 | 5 << 3 = 44 with 6 bits pending. At most 7 bits are left after a call, so a 12-bit
    // code fits the accumulator easily.
    void put(uint32_t code, int width)
    {
        m_acc |= code << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            m_bytes += char(m_acc & 0xFF);
            m_acc >>= 8;
            m_bits -= 8;
        }
    }
    // Flushes the last partial byte, padded with zero bits, and cuts the data into blocks with a
    // length byte in front. 300 bytes become blocks of 255 and 45, and the zero length after them
    // ends the data.
    std::string finish()
    {
        if (m_bits > 0)
            m_bytes += char(m_acc & 0xFF);
        std::string out;
        for (size_t i = 0; i < m_bytes.size(); i += 255) {
            size_t n = std::min<size_t>(255, m_bytes.size() - i);
            out += char(n);
            out.append(m_bytes, i, n);
        }
        out += '\0';
        return out;
    }

private:
    uint32_t m_acc { 0 };
    int m_bits { 0 };
    std::string m_bytes;
};

// The prefix grows while the table knows it together with the next index; otherwise its code goes
// out and the longer string gets the next free code. With a minimum size of 2, clear is 4, end is
// 5 and the first free code is 6, so the indexes 0 0 0 come out as 4 0 6 5. Indexes must be below
// the clear code.
std::string lzw(const std::vector<uint8_t>& indexes, int min_code_size)
{
    const uint32_t clear = 1u << min_code_size;
    const uint32_t end = clear + 1;
    BitPacker out;
    std::map<std::pair<uint32_t, uint8_t>, uint32_t> table;
    int width = min_code_size + 1;
    uint32_t next = end + 1;
    auto reset = [&] {
        table.clear();
        width = min_code_size + 1;
        next = end + 1;
    };
    out.put(clear, width);
    if (indexes.empty()) {
        out.put(end, width);
        return out.finish();
    }
    uint32_t prefix = indexes[0];
    for (size_t i = 1; i < indexes.size(); ++i) {
        uint8_t k = indexes[i];
        auto it = table.find({ prefix, k });
        if (it != table.end()) {
            prefix = it->second;
            continue;
        }
        out.put(prefix, width);
        table[{ prefix, k }] = next++;
        // The reader adds its entries one code later than we do, so it widens its codes once our
        // next code has gone one past the current width's range.
        if (next > (1u << width) && width < 12)
            ++width;
        // Code 4095 was the last that 12 bits can hold. The clear code has to go out at the old
        // width, before reset makes the codes narrow again.
        if (next == 4096) {
            out.put(clear, width);
            reset();
        }
        prefix = k;
    }
    out.put(prefix, width);
    out.put(end, width);
    return out.finish();
}

} // namespace

std::string encode_bmp(const plat::Surface& s)
{
    const uint32_t w = uint32_t(std::max(0, s.width()));
    const uint32_t h = uint32_t(std::max(0, s.height()));
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and fill 16.
    const uint32_t row = (w * 3 + 3) & ~3u;
    std::string out = "BM";
    put32(out, 54 + row * h);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, w);
    put32(out, h);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, row * h);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // The bottom row comes first, as the positive height in the header says. The test comes before
    // the decrement, so a height of 0 writes no row.
    for (uint32_t y = h; y-- > 0;) {
        const plat::Pixel* p = s.row(int(y));
        std::string line(row, '\0');
        for (uint32_t x = 0; x < w; ++x) {
            line[x * 3] = char(p[x] & 0xFF);
            line[x * 3 + 1] = char((p[x] >> 8) & 0xFF);
            line[x * 3 + 2] = char((p[x] >> 16) & 0xFF);
        }
        out += line;
    }
    return out;
}

std::string encode_gif(const plat::Surface& s)
{
    const int w = s.width(), h = s.height();
    // The header stores both sizes in 16 bits.
    if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF)
        return {};
    // Palette in order of first appearance, so the same picture always gives the same bytes.
    std::map<uint32_t, uint8_t> index_of;
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indexes;
    indexes.reserve(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t rgb = s.row(y)[x] & 0xFFFFFF;
            auto it = index_of.find(rgb);
            if (it == index_of.end()) {
                if (palette.size() == 256)
                    return {};
                it = index_of.emplace(rgb, uint8_t(palette.size())).first;
                palette.push_back(rgb);
            }
            indexes.push_back(it->second);
        }
    }
    // The smallest power of two that holds the palette, at least two entries: 5 colours give 3
    // bits and 8 entries, the spare ones black.
    int bits = 1;
    while ((1u << bits) < palette.size())
        ++bits;
    palette.resize(size_t(1) << bits, 0);

    std::string out = "GIF89a";
    put16(out, uint32_t(w));
    put16(out, uint32_t(h));
    out += char(0x80 | ((bits - 1) << 4) | (bits - 1)); // global colour table of 2^bits entries
    out += '\0';                                         // background colour index
    out += '\0';                                         // no aspect ratio
    for (uint32_t c : palette) {
        out += char((c >> 16) & 0xFF);
        out += char((c >> 8) & 0xFF);
        out += char(c & 0xFF);
    }
    out += ',';
    put16(out, 0);
    put16(out, 0);
    put16(out, uint32_t(w));
    put16(out, uint32_t(h));
    out += '\0'; // no local table, not interlaced
    // GIF asks for a code size of at least 2, even with a two-colour table.
    int min_code_size = std::max(2, bits);
    out += char(min_code_size);
    out += lzw(indexes, min_code_size);
    out += ';';
    return out;
}

std::string encode_for_name(std::string_view name, const plat::Surface& s, int jpeg_quality)
{
    std::string lower = plat::ascii_lower(name);
    auto ends = [&](std::string_view ext) {
        return lower.size() >= ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0;
    };
    if (ends(".jpg"))
        return plat::encode_jpeg(s, jpeg_quality);
    if (ends(".png"))
        return plat::encode_png(s);
    if (ends(".bmp"))
        return encode_bmp(s);
    if (ends(".gif"))
        return encode_gif(s);
    return {};
}

std::vector<EncodedPicture> render_pictures(const std::vector<PictureJob>& jobs, int threads)
{
    std::vector<EncodedPicture> out(jobs.size());
    std::vector<std::function<void()>> work;
    work.reserve(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        // i is copied because the loop moves on before the job runs. The rest is captured by
        // reference, so the jobs must be finished when run_jobs returns; out has its full size
        // already, and each job writes just its own element.
        work.push_back([&, i] {
            const PictureJob& job = jobs[i];
            out[i].name = job.name;
            out[i].bytes = encode_for_name(job.name, job.paint(), job.jpeg_quality);
            if (out[i].bytes.empty())
                throw std::runtime_error("cannot encode picture " + job.name);
        });
    }
    run_jobs(std::move(work), threads);
    return out;
}

} // namespace tool
