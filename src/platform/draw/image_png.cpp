// PNG through libpng's classic API, with every libpng error caught at a setjmp and turned into
// an error text.
#include "platform/draw/image.h"

#include "platform/base/files.h"
#include "platform/draw/image_codec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <vector>

namespace plat {

namespace {

using image_codec::fail;

// Reading uses the classic API so that we choose the conversions: libpng's simplified reader takes
// 16-bit files without a gamma chunk for linear light and brightens them, while every viewer shows
// them with their high bytes as they are. Gamma chunks are ignored for the same reason.
struct ReadState {
    std::span<const uint8_t> bytes;
    size_t pos { 0 };
    char error[160] {};
};

void on_read(png_structp png, png_bytep data, png_size_t length)
{
    auto* st = static_cast<ReadState*>(png_get_io_ptr(png));
    if (length > st->bytes.size() - st->pos)
        png_error(png, "file truncated");
    std::memcpy(data, st->bytes.data() + st->pos, length);
    st->pos += length;
}

void on_read_error(png_structp png, png_const_charp message)
{
    auto* st = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(st->error, sizeof st->error, "%s", message ? message : "error");
    png_longjmp(png, 1);
}

void on_read_warning(png_structp, png_const_charp) { }

// The setjmp parts hold no C++ objects with destructors: a longjmp would skip them.
bool read_png_header(png_structp png, png_infop info, png_uint_32& w, png_uint_32& h)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    w = png_get_image_width(png, info);
    h = png_get_image_height(png, info);
    png_set_expand(png);               // palette to RGB, 1/2/4-bit grey to 8, tRNS to alpha
    png_set_scale_16(png);             // 16-bit samples to 8 (the high byte, rounded)
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // opaque alpha when the file has none
    png_set_bgr(png);                  // B,G,R,A bytes are 0xAARRGGBB in memory
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4)
        png_error(png, "unexpected row layout");
    return true;
}

// The compressed pixel data (all IDAT chunks) against the least a picture of the header's size,
// colour type and bit depth packs into: zlib's deflate packs at best 1032 bytes into one (a
// longest match of 258 bytes in two bits).
std::string png_data_check(std::span<const uint8_t> bytes, int64_t w, int64_t h)
{
    auto be32 = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    // The header came through libpng, so IHDR is first and whole.
    const int bit_depth = bytes.size() > 25 ? bytes[24] : 8;
    int channels = 1;
    switch (bytes.size() > 25 ? bytes[25] : 0) {
    case 2: channels = 3; break;   // RGB
    case 4: channels = 2; break;   // grey and alpha
    case 6: channels = 4; break;   // RGBA
    default: break;                // grey, palette
    }
    int64_t idat = 0;
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint64_t length = be32(at);
        if (std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0)
            idat += int64_t(std::min<uint64_t>(length, bytes.size() - at - 8));
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0 || length > bytes.size() - at - 12)
            break;
        at += size_t(length) + 12;
    }
    const int64_t raw = w * h / 8 * bit_depth * channels;   // the pixels' own bytes, filters left out
    return image_codec::check_data(idat, raw / 1032, w, h, "PNG");
}

bool read_pixels(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    return true;
}

} // namespace

DecodeResult decode_png(std::span<const uint8_t> bytes, int64_t max_pixels)
{
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return fail("PNG: not a PNG file");
    ReadState st;
    st.bytes = bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, on_read_error, on_read_warning);
    if (!png)
        return fail("PNG: cannot create a reader");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail("PNG: cannot create a reader");
    }
    png_set_read_fn(png, &st, on_read);
    struct Cleanup {
        png_structp& png;
        png_infop& info;
        ~Cleanup() { png_destroy_read_struct(&png, &info, nullptr); }
    } cleanup { png, info };

    png_uint_32 w = 0, h = 0;
    if (!read_png_header(png, info, w, h))
        return fail(std::string("PNG: ") + st.error);
    if (std::string e = image_codec::check_size(w, h, max_pixels, "PNG"); !e.empty())
        return fail(std::move(e));
    if (std::string e = png_data_check(bytes, w, h); !e.empty())
        return fail(std::move(e));
    Surface s { int(w), int(h) };
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = reinterpret_cast<png_bytep>(s.row(int(y)));
    if (!read_pixels(png, rows.data()))
        return fail(std::string("PNG: ") + st.error);
    return image_codec::done(std::move(s));
}

namespace {

struct WriteState {
    std::string* out { nullptr };
    std::string error;
};

void on_write(png_structp png, png_bytep data, png_size_t length)
{
    auto* st = static_cast<WriteState*>(png_get_io_ptr(png));
    bool ok = true;
    try {
        st->out->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        ok = false;
    }
    if (!ok)
        png_error(png, "out of memory"); // jumps; never from inside the handler
}

void on_flush(png_structp) { }

void on_error(png_structp png, png_const_charp message)
{
    auto* st = static_cast<WriteState*>(png_get_error_ptr(png));
    if (st)
        st->error = message ? message : "error";
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) { }

// Encodes into *out; returns the error text, empty on success. Kept free of C++ objects with
// destructors between setjmp and the calls that may jump back to it.
std::string encode_into(const Surface& s, std::string* out)
{
    WriteState st;
    st.out = out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &st, on_error, on_warning);
    if (!png)
        return "cannot create a PNG writer";
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "cannot create a PNG writer";
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return st.error.empty() ? std::string("PNG encoding failed") : st.error;
    }
    png_set_write_fn(png, &st, on_write, on_flush);
    // Screens and drawings: flat areas pack well at any level, and the picture areas hardly
    // better at higher ones, so the fastest zlib level with two cheap filters is the best trade.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_IHDR(png, info, png_uint_32(s.width()), png_uint_32(s.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_set_bgr(png); // our bytes are B,G,R,A
    for (int y = 0; y < s.height(); ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(s.row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return {};
}

} // namespace

std::string encode_png(const Surface& s)
{
    if (s.empty())
        return {};
    std::string out;
    if (!encode_into(s, &out).empty())
        return {};
    return out;
}

bool write_png(const Surface& s, const std::string& path, std::string* error)
{
    auto failed = [&](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    if (s.empty())
        return failed("PNG: empty picture");
    std::string out;
    if (std::string e = encode_into(s, &out); !e.empty())
        return failed("PNG: " + e);
    if (!write_file_atomic(path, out))
        return failed("PNG: cannot write " + path);
    return true;
}

} // namespace plat
