#pragma once
// Short AVI clips in the codecs old lesson recordings use, made at test time. GStreamer's encoders
// give the coded pictures and sound (Microsoft Video 1, Cinepak, MPEG-4 Part 2, Motion JPEG; PCM,
// Microsoft and IMA ADPCM, MP3); the screen codec of the screen recorders has no encoder, so its
// pictures are coded here (run-length lines, deflated as stored blocks). A small RIFF writer puts
// them in an AVI file with its index, because GStreamer's AVI muxer takes few of these codecs.
#include <gtest/gtest.h>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace mediatest {

// The width, height and rate of every clip: 10 small pictures, one second.
constexpr int kClipWidth = 160;
constexpr int kClipHeight = 120;
constexpr int kClipFps = 10;
constexpr int kClipFrames = 10;

struct CodedChunk {
    std::vector<uint8_t> bytes;
    bool key { true };
    int64_t pts { 0 }; // nanoseconds
};

struct CodedStream {
    std::vector<CodedChunk> chunks;
    std::vector<uint8_t> codec_data; // from the encoder's caps, when it gives one
    int block_align { 0 };           // sound: from the caps
    bool ok { false };
};

// Runs `desc` (ending in an appsink named "out") to its end and keeps every buffer it gives.
inline CodedStream PullStream(const std::string& desc)
{
    CodedStream out;
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return out;
    GError* err = nullptr;
    GstElement* pipeline = gst_parse_launch(desc.c_str(), &err);
    if (err) {
        ADD_FAILURE() << desc << ": " << err->message;
        g_error_free(err);
        if (pipeline)
            gst_object_unref(pipeline);
        return out;
    }
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    bool caps_read = false;
    while (GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 20 * GST_SECOND)) {
        GstBuffer* buf = gst_sample_get_buffer(sample);
        GstCaps* caps = gst_sample_get_caps(sample);
        if (caps && !caps_read) {
            caps_read = true;
            const GstStructure* s = gst_caps_get_structure(caps, 0);
            const GValue* cd = gst_structure_get_value(s, "codec_data");
            if (cd && G_VALUE_HOLDS(cd, GST_TYPE_BUFFER)) {
                GstBuffer* cb = gst_value_get_buffer(cd);
                GstMapInfo m;
                if (gst_buffer_map(cb, &m, GST_MAP_READ)) {
                    out.codec_data.assign(m.data, m.data + m.size);
                    gst_buffer_unmap(cb, &m);
                }
            }
            gst_structure_get_int(s, "block_align", &out.block_align);
        }
        GstMapInfo m;
        if (buf && gst_buffer_map(buf, &m, GST_MAP_READ)) {
            CodedChunk c;
            c.bytes.assign(m.data, m.data + m.size);
            c.key = !GST_BUFFER_FLAG_IS_SET(buf, GST_BUFFER_FLAG_DELTA_UNIT);
            c.pts = GST_BUFFER_PTS_IS_VALID(buf) ? int64_t(GST_BUFFER_PTS(buf)) : 0;
            out.chunks.push_back(std::move(c));
            gst_buffer_unmap(buf, &m);
        }
        gst_sample_unref(sample);
    }
    out.ok = gst_app_sink_is_eos(GST_APP_SINK(sink)) && !out.chunks.empty();
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    return out;
}

// One second of the colour bars through a video encoder ("" keeps the raw pictures).
inline CodedStream EncodeVideo(const std::string& encoder)
{
    return PullStream("videotestsrc num-buffers=" + std::to_string(kClipFrames)
        + " pattern=smpte ! video/x-raw,width=" + std::to_string(kClipWidth)
        + ",height=" + std::to_string(kClipHeight) + ",framerate=" + std::to_string(kClipFps)
        + "/1 ! videoconvert ! " + encoder + " ! appsink name=out sync=false");
}

// One second of a tone, 22050 samples a second, mono 16-bit, through a sound encoder ("identity"
// keeps PCM).
inline CodedStream EncodeSound(const std::string& encoder)
{
    return PullStream("audiotestsrc num-buffers=22 samplesperbuffer=1024 ! audio/x-raw,format=S16LE,rate=22050,"
                      "channels=1,layout=interleaved ! "
        + encoder + " ! appsink name=out sync=false");
}

// The screen codec's pictures: each a bottom-up 24-bit picture as run-length lines (a count and a
// blue-green-red pixel per run, 0 0 at each line's end, 0 1 at the picture's end), in a zlib
// stream of stored blocks. The picture is grey with a red square that moves right each frame.
inline uint32_t ScreenCodecPixel(int frame, int x, int y)
{
    int left = 10 + frame * 10;
    bool square = x >= left && x < left + 30 && y >= 40 && y < 70;
    return square ? 0xFFD02020u : 0xFF808080u; // 0xAARRGGBB
}

inline CodedStream EncodeScreenCodec()
{
    CodedStream out;
    for (int f = 0; f < kClipFrames; ++f) {
        std::vector<uint8_t> rle;
        for (int y = kClipHeight - 1; y >= 0; --y) {
            int x = 0;
            while (x < kClipWidth) {
                uint32_t p = ScreenCodecPixel(f, x, y);
                int n = 1;
                while (x + n < kClipWidth && n < 255 && ScreenCodecPixel(f, x + n, y) == p)
                    ++n;
                rle.insert(rle.end(), { uint8_t(n), uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16) });
                x += n;
            }
            rle.insert(rle.end(), { 0, 0 });
        }
        rle.insert(rle.end(), { 0, 1 });
        std::vector<uint8_t> z { 0x78, 0x01 };
        for (size_t at = 0; at < rle.size();) {
            size_t n = std::min<size_t>(rle.size() - at, 65535);
            bool last = at + n == rle.size();
            z.insert(z.end(), { uint8_t(last ? 1 : 0), uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8) });
            z.insert(z.end(), rle.begin() + long(at), rle.begin() + long(at + n));
            at += n;
        }
        uint32_t a = 1, b = 0;
        for (uint8_t c : rle) {
            a = (a + c) % 65521;
            b = (b + a) % 65521;
        }
        uint32_t adler = (b << 16) | a;
        z.insert(z.end(), { uint8_t(adler >> 24), uint8_t(adler >> 16), uint8_t(adler >> 8), uint8_t(adler) });
        out.chunks.push_back({ std::move(z), true, int64_t(f) * GST_SECOND / kClipFps });
    }
    out.ok = true;
    return out;
}

struct VideoTrack {
    const char* fourcc;
    int bit_count;
    CodedStream stream;
};

struct SoundTrack {
    uint16_t format_tag;     // 1 PCM, 2 Microsoft ADPCM, 0x11 IMA ADPCM, 0x55 MP3
    int bits;                // bits per sample as the header gives them
    int block_align;         // 0: from the stream
    std::vector<uint8_t> extra; // the format's extra bytes; empty: from the stream's codec data
    CodedStream stream;
};

// Writes an AVI file (header lists, the interleaved chunks, the index) of a picture track and
// an optional sound track (format_tag 0: none). False when a stream is empty or the file cannot
// be written.
inline bool WriteAvi(const std::string& path, const VideoTrack& video, const SoundTrack& sound)
{
    bool has_sound = sound.format_tag != 0;
    if (!video.stream.ok || video.stream.chunks.empty() || (has_sound && !sound.stream.ok))
        return false;
    std::vector<uint8_t> f;
    auto u32 = [&](uint32_t v) { f.insert(f.end(), { uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24) }); };
    auto u16 = [&](uint32_t v) { f.insert(f.end(), { uint8_t(v), uint8_t(v >> 8) }); };
    auto cc = [&](const char* s) { f.insert(f.end(), s, s + 4); };
    auto bytes = [&](const std::vector<uint8_t>& b) { f.insert(f.end(), b.begin(), b.end()); };
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    // Opens a chunk or list; the returned place gets the size when it is closed.
    auto open = [&](const char* id, const char* list_type = nullptr) {
        cc(id);
        size_t at = f.size();
        u32(0);
        if (list_type)
            cc(list_type);
        return at;
    };
    auto close = [&](size_t at) {
        put32(at, uint32_t(f.size() - at - 4));
        if (f.size() % 2)
            f.push_back(0);
    };

    const auto& frames = video.stream.chunks;
    int sound_align = sound.block_align ? sound.block_align : (sound.stream.block_align ? sound.stream.block_align : 1);
    uint32_t sound_bytes = 0;
    for (const CodedChunk& c : sound.stream.chunks)
        sound_bytes += uint32_t(c.bytes.size());
    const uint32_t rate = 22050;
    // Bytes a second: PCM's from its samples, MP3's from its bit rate (64 kbit/s), the others'
    // from the block size and the samples a block holds.
    uint32_t byte_rate = sound.format_tag == 0x55 ? 64000 / 8 : rate * 2;
    if (sound.format_tag == 2 || sound.format_tag == 0x11) {
        int per_block = (sound_align - 7) * 2 + 2;
        if (sound.format_tag == 0x11)
            per_block = (sound_align - 4) * 2 + 1;
        byte_rate = uint32_t(uint64_t(rate) * uint64_t(sound_align) / uint64_t(per_block));
    }

    size_t riff = open("RIFF", "AVI ");
    size_t hdrl = open("LIST", "hdrl");
    size_t avih = open("avih");
    u32(1000000 / kClipFps);
    u32(0);
    u32(0);
    u32(0x10 | 0x100); // has an index, interleaved
    u32(uint32_t(frames.size()));
    u32(0);
    u32(has_sound ? 2 : 1);
    u32(0);
    u32(kClipWidth);
    u32(kClipHeight);
    for (int i = 0; i < 4; ++i)
        u32(0);
    close(avih);

    size_t strl = open("LIST", "strl");
    size_t strh = open("strh");
    cc("vids");
    cc(video.fourcc);
    u32(0);
    u16(0);
    u16(0);
    u32(0);
    u32(1);
    u32(kClipFps);
    u32(0);
    u32(uint32_t(frames.size()));
    u32(0);
    u32(0xFFFFFFFF);
    u32(0);
    u16(0);
    u16(0);
    u16(kClipWidth);
    u16(kClipHeight);
    close(strh);
    size_t strf = open("strf");
    u32(uint32_t(40 + video.stream.codec_data.size()));
    u32(kClipWidth);
    u32(kClipHeight);
    u16(1);
    u16(uint32_t(video.bit_count));
    cc(video.fourcc);
    u32(uint32_t(kClipWidth * kClipHeight * video.bit_count / 8));
    for (int i = 0; i < 4; ++i)
        u32(0);
    bytes(video.stream.codec_data);
    close(strf);
    close(strl);

    if (has_sound) {
        const std::vector<uint8_t>& extra = sound.extra.empty() ? sound.stream.codec_data : sound.extra;
        size_t astrl = open("LIST", "strl");
        size_t ah = open("strh");
        cc("auds");
        u32(0);
        u32(0);
        u16(0);
        u16(0);
        u32(0);
        u32(uint32_t(sound_align));
        u32(byte_rate);
        u32(0);
        u32(sound_bytes / uint32_t(sound_align));
        u32(0);
        u32(0xFFFFFFFF);
        u32(uint32_t(sound_align));
        for (int i = 0; i < 4; ++i)
            u16(0);
        close(ah);
        size_t af = open("strf");
        u16(sound.format_tag);
        u16(1);
        u32(rate);
        u32(byte_rate);
        u16(uint32_t(sound_align));
        u16(uint32_t(sound.bits));
        u16(uint32_t(extra.size()));
        bytes(extra);
        close(af);
        close(astrl);
    }
    close(hdrl);

    struct IndexEntry {
        const char* id;
        uint32_t flags, offset, size;
    };
    std::vector<IndexEntry> index;
    size_t movi = open("LIST", "movi");
    size_t movi_base = movi + 4; // offsets count from the list type
    auto chunk = [&](const char* id, const CodedChunk& c) {
        index.push_back({ id, c.key ? 0x10u : 0u, uint32_t(f.size() - movi_base), uint32_t(c.bytes.size()) });
        size_t at = open(id);
        bytes(c.bytes);
        close(at);
    };
    size_t next_sound = 0;
    const auto& sound_chunks = sound.stream.chunks;
    for (size_t i = 0; i < frames.size(); ++i) {
        chunk("00dc", frames[i]);
        int64_t until = int64_t(i + 1) * GST_SECOND / kClipFps;
        while (has_sound && next_sound < sound_chunks.size()
            && (sound_chunks[next_sound].pts < until || i + 1 == frames.size()))
            chunk("01wb", sound_chunks[next_sound++]);
    }
    close(movi);
    size_t idx1 = open("idx1");
    for (const IndexEntry& e : index) {
        cc(e.id);
        u32(e.flags);
        u32(e.offset);
        u32(e.size);
    }
    close(idx1);
    close(riff);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
    return bool(out);
}

} // namespace mediatest
