#pragma once
// Playback of one media file at a time, on GStreamer. The program above this layer sees only this
// class: open a file (the pipeline is built and prerolled, the first picture is ready), play,
// pause, stop (back to the start, paused on the first picture), seek, duration and position,
// volume, and the pipeline's events (end of stream, error) taken one by one on the UI thread after
// a posted notification, as the lesson player expects of a media graph.
//
// Threads: the pipeline decodes on its own threads. They only store pictures and events under a
// lock and post the notification messages; every call of this class is made on the UI thread.
#include "platform/base/handle.h"
#include "platform/draw/surface.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace media {

class ByteSource;

enum class State { Closed, Stopped, Paused, Playing };

struct Event {
    enum class Kind { EndOfStream, Error };
    Kind kind { Kind::EndOfStream };
    // The error's message with GStreamer's detail, empty for the end of stream. A stream that
    // has no decoder is an error too.
    std::string text;
};

struct OpenOptions {
    // false: the pipeline runs as fast as it decodes instead of in step with its clock. Tools and
    // tests use it to reach the end of a clip at once.
    bool sync { true };
    // false: any sound is decoded and dropped (a run without a sound device).
    bool audio { true };
    // Longest wait for the pipeline to preroll, in milliseconds. A build whose every memory access
    // is checked by a sanitizer runs GStreamer's threads several times slower: it sets a longer one.
#ifdef QXV_MEDIA_TIMEOUT_MS
    uint32_t timeout_ms { QXV_MEDIA_TIMEOUT_MS };
#else
    uint32_t timeout_ms { 5000 };
#endif
};

// Nanoseconds.
using Time = int64_t;
constexpr Time kSecond = 1000000000;

class Player {
public:
    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // True when GStreamer and the elements a pipeline needs are installed; otherwise the reason.
    static bool available(std::string* why = nullptr);

    // Closes what is open, then builds a pipeline for the file and prerolls it (paused on its
    // first picture). False, with the reason in `error`, when the file cannot be played: missing,
    // cut short (a RIFF file shorter than its header says), not a media file, no decoder
    // installed for one of its streams, or no picture and no sound in it.
    bool open(const std::string& path, std::string* error = nullptr, const OpenOptions& options = {});
    // The same for a media file whose bytes come from `source` (a file held in memory): the
    // pipeline pulls them on its own threads and keeps the source until the player closes.
    bool open_source(std::shared_ptr<ByteSource> source, std::string* error = nullptr,
        const OpenOptions& options = {});
    // Stops and frees the pipeline; pictures and events of it are dropped. Safe when closed.
    void close();
    bool is_open() const;

    // State changes; false when nothing is open or the pipeline refuses. play and pause wait for
    // the pipeline to reach the state (bounded by the open's timeout).
    bool play();
    bool pause();
    // Back to the start and paused there: the first picture shows again.
    bool stop();
    State state() const;

    // Absolute, flushing seek; false when nothing is open or the pipeline refuses.
    bool seek(Time position);
    std::optional<Time> duration() const;
    std::optional<Time> position() const;

    // Linear volume, 0 (silent) to 1 (full). 1 until set. Without sound it is only kept.
    void set_volume(double linear);
    double volume() const;

    // Whoever wants the events: (window, message) is posted, with wParam 0 and lParam 0, each time
    // an event is queued. kNoWindow stops the notifications.
    void set_notify_window(plat::Hwnd hwnd, uint32_t message);
    // The next waiting event, without waiting.
    std::optional<Event> next_event();
    // Waits up to timeout_ms (real time) until an event is waiting; true when one is.
    bool wait_event(uint32_t timeout_ms);

    // Pictures. Each new picture posts (window, message) when a frame window is set, at most one
    // message waiting at a time. latest_frame copies the newest picture (0xAARRGGBB pixels);
    // false when none has come since the open.
    void set_frame_window(plat::Hwnd hwnd, uint32_t message);
    bool latest_frame(plat::Surface& out, uint64_t* serial = nullptr) const;
    uint64_t frame_serial() const;

private:
    // Builds and prerolls a playbin for the file at `path`, or for `source` when it is set.
    bool open_pipeline(const std::string& path, std::shared_ptr<ByteSource> source, std::string* error,
        const OpenOptions& options);

    struct Impl;
    std::shared_ptr<Impl> m;
};

} // namespace media
