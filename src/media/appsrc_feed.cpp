#include "media/appsrc_feed.h"

#include <gst/app/gstappsrc.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace media {

int64_t MemorySource::read(int64_t position, uint8_t* buffer, size_t count)
{
    if (position < 0 || !buffer)
        return -1;
    if (uint64_t(position) >= m_bytes.size())
        return 0;
    size_t n = std::min(count, m_bytes.size() - size_t(position));
    std::memcpy(buffer, m_bytes.data() + position, n);
    return int64_t(n);
}

namespace detail {

namespace {

std::atomic<uint64_t> s_published { 0 };

// What one read asks for when the pipeline names no length, and the most it may ask for: a
// demuxer's request is a hint, not a size to allocate blindly.
constexpr guint kDefaultChunk = 64 * 1024;
constexpr guint kMaxChunk = 4 * 1024 * 1024;

// One app source's reading state. need-data and seek-data come from streaming threads.
struct Feed {
    std::shared_ptr<SourceLink> link;
    int64_t size { 0 };
    int64_t offset { 0 };
    std::mutex lock;
};

// Posts a read error of the source on its bus, as GST_ELEMENT_ERROR does, without that macro's
// debug-log lines (they read GStreamer's debug variables, which this program does not link).
void post_read_error(GstAppSrc* src, const std::string& text, int line)
{
    gst_element_message_full(GST_ELEMENT(src), GST_MESSAGE_ERROR, GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ,
        g_strdup(text.c_str()), nullptr, __FILE__, "need_data", line);
}

void need_data(GstAppSrc* src, guint length, gpointer data)
{
    take_published();
    auto* feed = static_cast<Feed*>(data);
    std::lock_guard guard(feed->lock);
    if (length == 0 || length == guint(-1))
        length = kDefaultChunk;
    length = std::min(length, kMaxChunk);
    if (feed->offset >= feed->size) {
        gst_app_src_end_of_stream(src);
        return;
    }
    size_t want = size_t(std::min<int64_t>(length, feed->size - feed->offset));
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, want, nullptr);
    GstMapInfo map;
    if (!buffer || !gst_buffer_map(buffer, &map, GST_MAP_WRITE)) {
        if (buffer)
            gst_buffer_unref(buffer);
        post_read_error(src, "out of memory for a read of " + std::to_string(unsigned(want)) + " bytes", __LINE__);
        gst_app_src_end_of_stream(src); // a pulling reader waits for a buffer or the end
        return;
    }
    std::shared_ptr<ByteSource> source = feed->link->get();
    int64_t got = source ? source->read(feed->offset, map.data, want) : 0;
    gst_buffer_unmap(buffer, &map);
    if (got <= 0 || uint64_t(got) > want) {
        gst_buffer_unref(buffer);
        if (got != 0)
            post_read_error(src, "the media bytes could not be read", __LINE__);
        gst_app_src_end_of_stream(src); // a pulling reader waits for a buffer or the end
        return;
    }
    gst_buffer_set_size(buffer, gssize(got));
    GST_BUFFER_OFFSET(buffer) = guint64(feed->offset);
    GST_BUFFER_OFFSET_END(buffer) = guint64(feed->offset + got);
    feed->offset += got;
    gst_app_src_push_buffer(src, buffer); // takes the buffer
}

gboolean seek_data(GstAppSrc*, guint64 offset, gpointer data)
{
    take_published();
    auto* feed = static_cast<Feed*>(data);
    std::lock_guard guard(feed->lock);
    if (offset > guint64(feed->size))
        return FALSE;
    feed->offset = int64_t(offset);
    return TRUE;
}

void on_source_setup(GstElement*, GstElement* element, gpointer data)
{
    if (!GST_IS_APP_SRC(element))
        return;
    auto* holder = static_cast<std::shared_ptr<SourceLink>*>(data);
    auto* feed = new Feed;
    int64_t size = 0;
    {
        // Filled under its lock: the streaming threads that read it take the same lock, so the
        // hand-over does not rest only on GStreamer's own (which ThreadSanitizer cannot see).
        std::lock_guard guard(feed->lock);
        feed->link = *holder;
        std::shared_ptr<ByteSource> source = feed->link->get();
        feed->size = source ? source->size() : -1;
        if (feed->size < 0) {
            // Nothing to serve: every read ends the stream at once, and the open fails for want of a type.
            feed->size = 0;
        }
        size = feed->size;
    }
    g_object_set(element, "stream-type", GST_APP_STREAM_TYPE_RANDOM_ACCESS, "format", GST_FORMAT_BYTES, "size",
        gint64(size), nullptr);
    publish_to_streaming_threads();
    GstAppSrcCallbacks callbacks {};
    callbacks.need_data = &need_data;
    callbacks.seek_data = &seek_data;
    gst_app_src_set_callbacks(GST_APP_SRC(element), &callbacks, feed, [](gpointer p) { delete static_cast<Feed*>(p); });
}

} // namespace

void publish_to_streaming_threads()
{
    s_published.fetch_add(1, std::memory_order_release);
}

void take_published()
{
    (void)s_published.load(std::memory_order_acquire);
}

std::shared_ptr<SourceLink> connect_byte_source(GstElement* playbin, std::shared_ptr<ByteSource> source)
{
    auto link = std::make_shared<SourceLink>(std::move(source));
    auto* holder = new std::shared_ptr<SourceLink>(link);
    g_signal_connect_data(playbin, "source-setup", G_CALLBACK(on_source_setup), holder,
        [](gpointer p, GClosure*) { delete static_cast<std::shared_ptr<SourceLink>*>(p); }, GConnectFlags(0));
    return link;
}

} // namespace detail

} // namespace media
