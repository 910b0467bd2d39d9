/*
 * Picks a parser by the leading bytes of a stored picture and checks from its header whether the
 * data could hold the declared pixels. Each parser compares the data's length with a lower bound
 * of what the pixels need, so passing does not prove that the picture decodes. The format is set
 * as soon as a parser starts, the size once the dimensions are accepted, and the error where a
 * check fails; a picture refused for short data therefore still carries its size.
 */
#include "core/PictureHeader.h"

#include <cstring>

namespace picture_header {

uint32_t Be32(const uint8_t* p)
{
    // The casts come before the shifts because a promoted byte of 0x80 or more, shifted by 24,
    // would overflow int.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

std::string SizeText(int64_t w, int64_t h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

// Deflate cannot expand a byte of its stream to more than 1032 bytes.
constexpr int64_t kMaxDeflateRatio = 1032;

PictureHeader Png(std::span<const uint8_t> b)
{
    PictureHeader r;
    r.format = PictureHeader::Format::png;
    // Signature, then the IHDR chunk: length 13, type, width, height, depth, colour type...
    if (b.size() < 33 || Be32(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0) {
        r.error = "PNG: no header chunk";
        return r;
    }
    // Kept unsigned so that a value with the top bit set fails the upper limit below instead of
    // turning negative.
    uint32_t w = Be32(&b[16]), h = Be32(&b[20]);
    int depth = b[24], channels = 0;
    switch (b[25]) {
    case 0: case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 2: channels = 3; break;
    case 6: channels = 4; break;
    default: r.error = "PNG: unknown colour type " + std::to_string(b[25]); return r;
    }
    if (w == 0 || h == 0 || w > uint32_t(plat::kMaxImageSide) || h > uint32_t(plat::kMaxImageSide)) {
        r.error = "PNG: size " + SizeText(w, h);
        return r;
    }
    r.size = { int(w), int(h) };
    // Row filter bytes are left out, which keeps this a lower bound: 100 x 100 in RGBA at depth 8
    // gives 40000 bytes, so 38 file bytes are too few (39216) and 39 pass.
    int64_t packed = int64_t(w) * h * channels * depth / 8;
    if (int64_t(b.size()) * kMaxDeflateRatio < packed)
        r.error = "PNG: " + std::to_string(b.size()) + " bytes cannot hold " + SizeText(w, h) + " pixels";
    return r;
}

PictureHeader Jpeg(std::span<const uint8_t> b)
{
    PictureHeader r;
    r.format = PictureHeader::Format::jpeg;
    plat::ProbeResult probed = plat::probe_jpeg(b);
    if (!probed) {
        r.error = probed.error;
        return r;
    }
    r.size = probed.size;
    // Every block of the picture's coarsest component (at most one per 32 x 32 pixels, with the
    // largest sampling factors) takes at least one bit of its first scan.
    int64_t blocks = (int64_t(r.size.cx) + 31) / 32 * ((int64_t(r.size.cy) + 31) / 32);
    if (int64_t(b.size()) * 8 < blocks)
        r.error = "JPEG: " + std::to_string(b.size()) + " bytes cannot hold " + SizeText(r.size.cx, r.size.cy) + " pixels";
    return r;
}

PictureHeader Bmp(std::span<const uint8_t> b)
{
    PictureHeader r;
    r.format = PictureHeader::Format::bmp;
    if (b.size() < 26) {
        r.error = "BMP: no header";
        return r;
    }
    uint32_t infoSize = Le32(&b[14]);
    int64_t w = 0, h = 0;
    uint32_t bpp = 0, compression = 0;
    if (infoSize == 12) {
        w = Le16(&b[18]);
        h = Le16(&b[20]);
        bpp = Le16(&b[24]);
    } else if (infoSize >= 40 && b.size() >= 14 + 20) {
        w = int32_t(Le32(&b[18]));
        h = int32_t(Le32(&b[22]));
        // A negative height marks rows stored top to bottom; negating in 64 bits keeps even the
        // lowest int32 value from overflowing.
        h = h < 0 ? -h : h;
        bpp = Le16(&b[28]);
        compression = Le32(&b[30]);
    } else {
        r.error = "BMP: no header";
        return r;
    }
    if (w <= 0 || h <= 0 || w > plat::kMaxImageSide || h > plat::kMaxImageSide) {
        r.error = "BMP: size " + SizeText(w, h);
        return r;
    }
    r.size = { int(w), int(h) };
    // Rows stored plainly (no run-length coding) are all in the file.
    bool plain = compression == 0 || compression == 3 || compression == 6;
    // Each row is padded to 4 bytes: 3 pixels at 24 bits are 72 bits, rounded up to 3 words or 12
    // bytes. Headers and palette are not counted.
    int64_t rows = (w * bpp + 31) / 32 * 4 * h;
    if (plain && int64_t(b.size()) < rows)
        r.error = "BMP: " + std::to_string(b.size()) + " bytes cannot hold " + SizeText(w, h) + " pixels";
    return r;
}

} // namespace picture_header

PictureHeader PictureHeader::Read(std::span<const uint8_t> bytes)
{
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return picture_header::Jpeg(bytes);
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1A\n", 8) == 0)
        return picture_header::Png(bytes);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return picture_header::Bmp(bytes);
    PictureHeader r;
    r.error = bytes.empty() ? "empty picture data" : "unknown picture format";
    return r;
}
