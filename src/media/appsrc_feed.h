#pragma once
// Inside the media layer only: a playbin that plays "appsrc://" gets its bytes from a ByteSource.
#include "media/byte_source.h"

#include <gst/gst.h>

#include <memory>
#include <mutex>

namespace media::detail {

// GStreamer hands what the program made on one thread (the player, a feed) to its streaming threads
// through locks and queues of its own, which ThreadSanitizer cannot see. What is made for them is
// published once made, and each callback on a streaming thread first takes what was published: an
// order TSan sees (one atomic operation each), so that it reports only the program's own races there.
void publish_to_streaming_threads();
void take_published();

// The scheme of the URI that makes playbin ask for an app source.
constexpr const char* kSourceUri = "appsrc://";

// The tie between a playbin and the ByteSource it reads. The player cuts it when it closes, so the
// source goes with the player's close and not whenever GStreamer lets go of its elements.
class SourceLink {
public:
    explicit SourceLink(std::shared_ptr<ByteSource> source)
        : m_source(std::move(source))
    {
    }
    // The source, or null once released.
    std::shared_ptr<ByteSource> get()
    {
        std::lock_guard guard(m_lock);
        return m_source;
    }
    void release()
    {
        std::lock_guard guard(m_lock);
        m_source.reset();
    }

private:
    std::mutex m_lock;
    std::shared_ptr<ByteSource> m_source;
};

// When playbin creates its app source, it is set up as a seekable byte stream of the source's size
// whose reads go to the linked source; after the link is released every read ends the stream.
std::shared_ptr<SourceLink> connect_byte_source(GstElement* playbin, std::shared_ptr<ByteSource> source);

} // namespace media::detail
