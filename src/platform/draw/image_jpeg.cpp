// JPEG through libjpeg-turbo's TurboJPEG API. Pixels come out as B,G,R,A bytes, which is 0xAARRGGBB
// on a little-endian machine, with alpha 255.
#include "platform/draw/image.h"

#include "platform/draw/image_codec.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <turbojpeg.h>
#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are decoded as B,G,R,A bytes");

namespace plat {

namespace {

using image_codec::fail;

struct HandleCloser {
    void operator()(void* h) const { tjDestroy(h); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

std::string tj_error(tjhandle h) { return tjGetErrorStr2(h); }

// libjpeg-turbo before 2.1.2 has no scan limit.
#ifdef TJFLAG_LIMITSCANS
constexpr int kTjLimitScans = TJFLAG_LIMITSCANS;
#else
constexpr int kTjLimitScans = 0;
#endif

// A hostile progressive file can carry thousands of scans; real ones have a handful.
constexpr int kDecodeFlags = kTjLimitScans;

// libjpeg reports a file that ends early ("Premature end of JPEG file", or "premature end of data
// segment" when a marker cuts a scan short) as a warning and fills the rest with grey; for us
// that is a truncated file. Other warnings (stray bytes between markers...) leave a usable picture.
bool is_fatal_warning(std::string message)
{
    for (char& c : message)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return message.find("premature end") != std::string::npos;
}

// The entropy-coded data after the first scan header against the least a picture of w x h needs
// there: Huffman coding spends at least a bit on each 8x8 block of every component a scan codes,
// and the smallest component (sampled down by at most 4 each way) has a block for every 32x32
// pixels. Arithmetic coding has no such floor (its pictures are left to the pixel limits), and
// a file whose markers cannot be followed is left to the decoder.
std::string jpeg_data_check(std::span<const uint8_t> bytes, int64_t w, int64_t h)
{
    bool arithmetic = false;
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF)
            return {};
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {   // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {   // no length
            at += 2;
            continue;
        }
        const size_t length = size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length < 2)
            return {};
        if (marker >= 0xC9 && marker <= 0xCF && marker != 0xCC)
            arithmetic = true;
        if (marker == 0xDA) {
            if (arithmetic)
                return {};
            const size_t data = at + 2 + length;
            const int64_t have = data < bytes.size() ? int64_t(bytes.size() - data) : 0;
            const int64_t blocks = ((w + 31) / 32) * ((h + 31) / 32);
            return image_codec::check_data(have, (blocks + 7) / 8, w, h, "JPEG");
        }
        at += 2 + length;
    }
    return {};
}

} // namespace

DecodeResult decode_jpeg(std::span<const uint8_t> bytes, int64_t max_pixels)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return fail("JPEG: not a JPEG file");
    if (bytes.size() > (1ul << 31))
        return fail("JPEG: file too large");
    // Some writers leave out the end marker after complete picture data; give it back, so that
    // only a file that really lacks picture data counts as truncated.
    std::vector<uint8_t> completed;
    if (bytes[bytes.size() - 2] != 0xFF || bytes[bytes.size() - 1] != 0xD9) {
        completed.reserve(bytes.size() + 2);
        completed.assign(bytes.begin(), bytes.end());
        completed.push_back(0xFF);
        completed.push_back(0xD9);
        bytes = completed;
    }
    Handle h(tjInitDecompress());
    if (!h)
        return fail("JPEG: cannot create a decoder");
    // TurboJPEG reports libjpeg warnings as failures that still deliver a result.
    auto failure = [&](int result) -> std::string {
        if (result == 0)
            return {};
        std::string msg = tj_error(h.get());
        if (tjGetErrorCode(h.get()) == TJERR_WARNING && !is_fatal_warning(msg))
            return {};
        return "JPEG: " + (msg.empty() ? std::string("cannot decode") : msg);
    };
    int w = 0, height = 0, subsamp = 0, colorspace = -1;
    int header = tjDecompressHeader3(h.get(), bytes.data(), bytes.size(), &w, &height, &subsamp, &colorspace);
    if (std::string e = failure(header); !e.empty())
        return fail(std::move(e));
    if (header != 0 && (w <= 0 || height <= 0)) // a warning that left no picture header
        return fail("JPEG: " + tj_error(h.get()));
    if (std::string e = image_codec::check_size(w, height, max_pixels, "JPEG"); !e.empty())
        return fail(std::move(e));
    if (std::string e = jpeg_data_check(bytes, w, height); !e.empty())
        return fail(std::move(e));

    Surface s(w, height);
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) {
        // libjpeg gives CMYK only as CMYK. Files with four channels are written the Adobe way,
        // with inverted values, so each channel times K is the colour.
        std::vector<uint8_t> cmyk(size_t(w) * size_t(height) * 4);
        int r = tjDecompress2(h.get(), bytes.data(), bytes.size(), cmyk.data(), w, w * 4, height, TJPF_CMYK, kDecodeFlags);
        if (std::string e = failure(r); !e.empty())
            return fail(std::move(e));
        const uint8_t* c = cmyk.data();
        Pixel* d = s.data();
        for (size_t i = 0, n = size_t(w) * size_t(height); i < n; ++i, c += 4) {
            unsigned k = c[3];
            d[i] = argb(uint8_t(c[0] * k / 255), uint8_t(c[1] * k / 255), uint8_t(c[2] * k / 255));
        }
        return image_codec::done(std::move(s));
    }
    // Grey and colour both convert straight to BGRA; the fourth byte comes out as 255.
    int r = tjDecompress2(h.get(), bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(s.data()), w, w * 4,
        height, TJPF_BGRA, kDecodeFlags);
    if (std::string e = failure(r); !e.empty())
        return fail(std::move(e));
    return image_codec::done(std::move(s));
}

ProbeResult probe_jpeg(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return { {}, nullptr, "JPEG: not a JPEG file" };
    if (bytes.size() > (1ul << 31))
        return { {}, nullptr, "JPEG: file too large" };
    Handle h(tjInitDecompress());
    if (!h)
        return { {}, nullptr, "JPEG: cannot create a decoder" };
    int w = 0, height = 0, subsamp = 0, colorspace = -1;
    // A warning (stray bytes before the frame header...) still leaves a usable header.
    int header = tjDecompressHeader3(h.get(), bytes.data(), bytes.size(), &w, &height, &subsamp, &colorspace);
    if (header != 0 && (tjGetErrorCode(h.get()) != TJERR_WARNING || w <= 0 || height <= 0))
        return { {}, nullptr, "JPEG: " + tj_error(h.get()) };
    if (std::string e = image_codec::check_size(w, height, kMaxImagePixels, "JPEG"); !e.empty())
        return { {}, nullptr, std::move(e) };
    return { { w, height }, nullptr, {} };
}

std::string encode_jpeg(const Surface& s, int quality)
{
    if (s.empty())
        return {};
    Handle h(tjInitCompress());
    if (!h)
        return {};
    quality = std::clamp(quality, 1, 100);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    int r = tjCompress2(h.get(), reinterpret_cast<const unsigned char*>(s.data()), s.width(), s.width() * 4, s.height(),
        TJPF_BGRA, &buf, &size, TJSAMP_420, quality, 0);
    std::string out;
    if (r == 0 && buf)
        out.assign(reinterpret_cast<const char*>(buf), size);
    tjFree(buf);
    return out;
}

} // namespace plat
