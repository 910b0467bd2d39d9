#include "media/player.h"

#include "media/appsrc_feed.h"

#include "platform/draw/image.h"
#include "platform/runtime/runtime.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>

// Leak checking (sanitizer builds): GLib lets its first table of interned strings go, on purpose,
// when more than 2,048 strings are interned, which GStreamer's registry does with many plugins
// installed. The table comes from GLib's start-up through plain g_malloc, and GLib is built
// without frame pointers, so that is all the stack says of it; only leaks whose stack holds that
// plain g_malloc are let through (objects, caps and g_malloc0 blocks are still checked).
// Blocks that libsrt allocates itself are let through too: the program never calls it, but
// GStreamer can load its network plugin among the others, and what libsrt keeps for its life
// is no block of the program's (seen once, 120 bytes, in a test process on a loaded machine).
#ifdef __clang__
#if __has_feature(address_sanitizer)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:^g_malloc$\n"
           "leak:libsrt\n";
}
#endif
#endif

namespace media {

namespace {

// The element names a pipeline is made of.
constexpr const char* kElements[] = { "playbin", "appsink", "videoconvert", "fakesink" };

// playbin's flags: video, audio and software volume; no subtitles, no visualisation.
constexpr guint kPlayFlags = 0x1 | 0x2 | 0x10;

bool init_gstreamer(std::string* why)
{
    static std::once_flag once;
    static bool ok = false;
    static std::string reason;
    std::call_once(once, [] {
        GError* err = nullptr;
        ok = gst_init_check(nullptr, nullptr, &err);
        if (!ok) {
            reason = err && err->message ? err->message : "GStreamer could not be initialised";
            if (err)
                g_error_free(err);
        }
    });
    if (!ok && why)
        *why = reason;
    return ok;
}

// Owns one reference of a GStreamer object.
struct Unref {
    void operator()(gpointer p) const
    {
        if (p)
            gst_object_unref(p);
    }
};

// A RIFF file (AVI, WAVE) gives its own length in its first chunk's header. A file shorter than
// that was cut short (a copy or a download that stopped): GStreamer would play what is left of
// it, or only its sound, as if nothing were missing. The reason, or empty.
std::string riff_cut_short(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {};
    unsigned char head[12] = {};
    size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (got < 8 || std::memcmp(head, "RIFF", 4) != 0)
        return {};
    uint64_t declared = uint64_t(head[4]) | uint64_t(head[5]) << 8 | uint64_t(head[6]) << 16 | uint64_t(head[7]) << 24;
    // 0 and 0xFFFFFFFF: a writer that never went back to fill the length in.
    if (declared == 0 || declared == 0xFFFFFFFFu)
        return {};
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(path, ec);
    if (ec || size >= declared + 8)
        return {};
    return "the file is cut short: it holds " + std::to_string(size) + " of the " + std::to_string(declared + 8)
        + " bytes its header gives";
}

} // namespace

struct Player::Impl {
    GstElement* pipeline { nullptr };
    GstElement* video_sink { nullptr }; // owned by the pipeline
    OpenOptions options;
    State state { State::Closed };
    double volume { 1.0 };

    mutable std::mutex lock;
    std::condition_variable event_cv;
    std::deque<Event> events;
    plat::Hwnd notify_hwnd { plat::kNoWindow };
    uint32_t notify_msg { 0 };

    plat::Surface frame;
    uint64_t serial { 0 };
    bool frame_posted { false };
    plat::Hwnd frame_hwnd { plat::kNoWindow };
    uint32_t frame_msg { 0 };
    // The bytes of a pipeline that plays from a ByteSource; let go at close.
    std::shared_ptr<detail::SourceLink> source_link;
    // Bumped at every close, so a picture decoded for an earlier pipeline is never kept.
    std::atomic<uint64_t> generation { 0 };

    void push_event(Event e)
    {
        std::lock_guard guard(lock);
        events.push_back(std::move(e));
        if (notify_hwnd != plat::kNoWindow)
            plat::post_message(notify_hwnd, notify_msg, 0, 0);
        event_cv.notify_all();
    }

    // Streaming threads: the bus has no main loop, so every message is looked at here and dropped.
    static GstBusSyncReply on_bus(GstBus*, GstMessage* msg, gpointer data)
    {
        detail::take_published();
        auto* self = static_cast<Impl*>(data);
        switch (GST_MESSAGE_TYPE(msg)) {
        case GST_MESSAGE_EOS:
            self->push_event({ Event::Kind::EndOfStream, {} });
            break;
        case GST_MESSAGE_ERROR:
        case GST_MESSAGE_WARNING: {
            GError* err = nullptr;
            gchar* debug = nullptr;
            bool error = GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR;
            if (error)
                gst_message_parse_error(msg, &err, &debug);
            else
                gst_message_parse_warning(msg, &err, &debug);
            // A stream without a decoder is only a warning to GStreamer, which plays the others:
            // a lesson would show a black picture or play without its sound. It is an error here.
            bool no_decoder = err && err->domain == GST_STREAM_ERROR && err->code == GST_STREAM_ERROR_CODEC_NOT_FOUND;
            if (error || no_decoder) {
                std::string text = err && err->message ? err->message : "playback error";
                if (debug && *debug)
                    text += std::string(" (") + debug + ")";
                self->push_event({ Event::Kind::Error, std::move(text) });
            }
            if (err)
                g_error_free(err);
            g_free(debug);
            break;
        }
        default:
            break;
        }
        return GST_BUS_DROP;
    }

    static GstFlowReturn on_preroll(GstAppSink* sink, gpointer data)
    {
        static_cast<Impl*>(data)->take(gst_app_sink_pull_preroll(sink));
        return GST_FLOW_OK;
    }
    static GstFlowReturn on_sample(GstAppSink* sink, gpointer data)
    {
        detail::take_published();
        static_cast<Impl*>(data)->take(gst_app_sink_pull_sample(sink));
        return GST_FLOW_OK;
    }

    // Copies a decoded picture (BGRA bytes, which are 0xAARRGGBB pixels on this machine).
    void take(GstSample* sample)
    {
        if (!sample)
            return;
        uint64_t gen = generation.load();
        GstVideoInfo info;
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        GstCaps* caps = gst_sample_get_caps(sample);
        if (buffer && caps && gst_video_info_from_caps(&info, caps)) {
            int w = int(GST_VIDEO_INFO_WIDTH(&info));
            int h = int(GST_VIDEO_INFO_HEIGHT(&info));
            int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
            bool sane = w > 0 && h > 0 && w <= plat::kMaxImageSide && h <= plat::kMaxImageSide
                && int64_t(w) * h <= plat::kMaxImagePixels && stride >= w * 4;
            GstMapInfo map;
            if (sane && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                size_t offset = GST_VIDEO_INFO_PLANE_OFFSET(&info, 0);
                if (map.size >= offset + size_t(stride) * size_t(h - 1) + size_t(w) * 4) {
                    plat::Surface pic(w, h);
                    for (int y = 0; y < h; ++y)
                        std::memcpy(pic.row(y), map.data + offset + size_t(stride) * size_t(y), size_t(w) * 4);
                    // The picture is opaque whatever the alpha bytes say.
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            pic.row(y)[x] |= 0xFF000000u;
                    std::lock_guard guard(lock);
                    if (gen == generation.load()) {
                        frame = std::move(pic);
                        ++serial;
                        if (frame_hwnd != plat::kNoWindow && !frame_posted) {
                            frame_posted = true;
                            plat::post_message(frame_hwnd, frame_msg, 0, 0);
                        }
                    }
                }
                gst_buffer_unmap(buffer, &map);
            }
        }
        gst_sample_unref(sample);
    }

    // Waits for a state change in progress; false when it failed or did not end in time.
    bool settle()
    {
        GstState current, pending;
        GstStateChangeReturn r = gst_element_get_state(pipeline, &current, &pending,
            GstClockTime(options.timeout_ms) * GST_MSECOND);
        return r == GST_STATE_CHANGE_SUCCESS || r == GST_STATE_CHANGE_NO_PREROLL;
    }

    bool change(GstState to)
    {
        if (!pipeline)
            return false;
        if (gst_element_set_state(pipeline, to) == GST_STATE_CHANGE_FAILURE)
            return false;
        return settle();
    }

    // The reason of the first error the pipeline reported, if any.
    std::string first_error()
    {
        std::lock_guard guard(lock);
        for (const Event& e : events)
            if (e.kind == Event::Kind::Error)
                return e.text;
        return {};
    }

    void close()
    {
        ++generation;
        if (pipeline) {
            gst_element_set_state(pipeline, GST_STATE_NULL);
            if (GstBus* bus = gst_element_get_bus(pipeline)) {
                gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
                gst_object_unref(bus);
            }
            gst_object_unref(pipeline);
            pipeline = nullptr;
            video_sink = nullptr;
        }
        if (source_link) {
            source_link->release();
            source_link.reset();
        }
        state = State::Closed;
        std::lock_guard guard(lock);
        events.clear();
        frame = plat::Surface();
        frame_posted = false;
    }
};

Player::Player()
    : m(std::make_shared<Impl>())
{
}

Player::~Player()
{
    m->close();
}

bool Player::available(std::string* why)
{
    if (!init_gstreamer(why))
        return false;
    for (const char* name : kElements) {
        std::unique_ptr<GstElementFactory, Unref> f(gst_element_factory_find(name));
        if (!f) {
            if (why)
                *why = std::string("GStreamer element ") + name + " is not installed";
            return false;
        }
    }
    return true;
}

bool Player::open(const std::string& path, std::string* error, const OpenOptions& options)
{
    close();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error)
            *error = "no such file: " + path;
        return false;
    }
    if (std::string why = riff_cut_short(path); !why.empty()) {
        if (error)
            *error = why;
        return false;
    }
    return open_pipeline(path, nullptr, error, options);
}

bool Player::open_source(std::shared_ptr<ByteSource> source, std::string* error, const OpenOptions& options)
{
    close();
    if (!source) {
        if (error)
            *error = "no media bytes to play";
        return false;
    }
    return open_pipeline({}, std::move(source), error, options);
}

bool Player::open_pipeline(const std::string& path, std::shared_ptr<ByteSource> source, std::string* error,
    const OpenOptions& options)
{
    auto fail = [&](std::string why) {
        m->close();
        if (error)
            *error = std::move(why);
        return false;
    };
    std::string why;
    if (!available(&why))
        return fail(why);
    detail::publish_to_streaming_threads();

    m->options = options;
    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    GstElement* video = gst_element_factory_make("appsink", nullptr);
    GstElement* audio = options.audio ? gst_element_factory_make("autoaudiosink", nullptr) : nullptr;
    if (!audio)
        audio = gst_element_factory_make("fakesink", nullptr);
    if (!pipeline || !video || !audio) {
        for (GstElement* e : { pipeline, video, audio })
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        return fail("GStreamer elements are missing");
    }
    m->pipeline = GST_ELEMENT(gst_object_ref_sink(pipeline));
    m->video_sink = video;

    GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRA");
    g_object_set(video, "caps", caps, "sync", gboolean(options.sync), "max-buffers", guint(4), nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks {};
    callbacks.new_preroll = &Impl::on_preroll;
    callbacks.new_sample = &Impl::on_sample;
    gst_app_sink_set_callbacks(GST_APP_SINK(video), &callbacks, m.get(), nullptr);
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(audio), "sync"))
        g_object_set(audio, "sync", gboolean(options.sync), nullptr);

    GError* uri_error = nullptr;
    gchar* uri = source ? g_strdup(detail::kSourceUri) : gst_filename_to_uri(path.c_str(), &uri_error);
    if (!uri) {
        if (uri_error)
            g_error_free(uri_error);
        return fail("not a usable file name: " + path);
    }
    if (source)
        m->source_link = detail::connect_byte_source(m->pipeline, std::move(source));
    g_object_set(m->pipeline, "uri", uri, "video-sink", video, "audio-sink", audio, "flags", kPlayFlags,
        "volume", m->volume, nullptr);
    g_free(uri);

    GstBus* bus = gst_element_get_bus(m->pipeline);
    gst_bus_set_sync_handler(bus, &Impl::on_bus, m.get(), nullptr);
    gst_object_unref(bus);

    if (!m->change(GST_STATE_PAUSED)) {
        std::string reason = m->first_error();
        return fail(reason.empty() ? "the file could not be prerolled in time" : reason);
    }
    // Prerolled, but a stream of it cannot be decoded (the others would play without it).
    if (std::string reason = m->first_error(); !reason.empty())
        return fail(reason);
    m->state = State::Stopped;
    return true;
}

void Player::close()
{
    m->close();
}

bool Player::is_open() const
{
    return m->pipeline != nullptr;
}

bool Player::play()
{
    if (!m->change(GST_STATE_PLAYING))
        return false;
    m->state = State::Playing;
    return true;
}

bool Player::pause()
{
    if (!m->change(GST_STATE_PAUSED))
        return false;
    m->state = State::Paused;
    return true;
}

bool Player::stop()
{
    if (!m->change(GST_STATE_PAUSED) || !seek(0))
        return false;
    m->state = State::Stopped;
    return true;
}

State Player::state() const
{
    return m->state;
}

bool Player::seek(Time position)
{
    if (!m->pipeline)
        return false;
    if (position < 0)
        position = 0;
    if (!gst_element_seek_simple(m->pipeline, GST_FORMAT_TIME,
            GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), position))
        return false;
    return m->settle();
}

std::optional<Time> Player::duration() const
{
    gint64 d = 0;
    if (!m->pipeline || !gst_element_query_duration(m->pipeline, GST_FORMAT_TIME, &d) || d < 0)
        return std::nullopt;
    return Time(d);
}

std::optional<Time> Player::position() const
{
    gint64 p = 0;
    if (!m->pipeline || !gst_element_query_position(m->pipeline, GST_FORMAT_TIME, &p) || p < 0)
        return std::nullopt;
    return Time(p);
}

void Player::set_volume(double linear)
{
    m->volume = linear < 0 ? 0 : (linear > 1 ? 1 : linear);
    if (m->pipeline)
        g_object_set(m->pipeline, "volume", m->volume, nullptr);
}

double Player::volume() const
{
    return m->volume;
}

void Player::set_notify_window(plat::Hwnd hwnd, uint32_t message)
{
    std::lock_guard guard(m->lock);
    m->notify_hwnd = hwnd;
    m->notify_msg = message;
}

std::optional<Event> Player::next_event()
{
    std::lock_guard guard(m->lock);
    if (m->events.empty())
        return std::nullopt;
    Event e = std::move(m->events.front());
    m->events.pop_front();
    return e;
}

bool Player::wait_event(uint32_t timeout_ms)
{
    std::unique_lock guard(m->lock);
    return m->event_cv.wait_for(guard, std::chrono::milliseconds(timeout_ms), [&] { return !m->events.empty(); });
}

void Player::set_frame_window(plat::Hwnd hwnd, uint32_t message)
{
    std::lock_guard guard(m->lock);
    m->frame_hwnd = hwnd;
    m->frame_msg = message;
    m->frame_posted = false;
    // A window attached after the open still gets the picture the preroll left.
    if (hwnd != plat::kNoWindow && !m->frame.empty()) {
        m->frame_posted = true;
        plat::post_message(hwnd, message, 0, 0);
    }
}

bool Player::latest_frame(plat::Surface& out, uint64_t* serial) const
{
    std::lock_guard guard(m->lock);
    m->frame_posted = false;
    if (serial)
        *serial = m->serial;
    if (m->frame.empty())
        return false;
    out = m->frame;
    return true;
}

uint64_t Player::frame_serial() const
{
    std::lock_guard guard(m->lock);
    return m->serial;
}

} // namespace media
