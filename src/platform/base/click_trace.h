#pragma once
// A development aid for the time from a click to its picture: with QXV_CLICK_TRACE=1 in the
// environment, each press of a mouse button or a key in a live run writes one line to the
// standard error, the times (ms) from the moment its X event could be read to each step the
// program took for it: the event handed to the program, each message dispatched and done, each
// window painted, each present of a window and the moment its requests went to the server; a page
// pane adds its own steps (a click's handlers run, the damage they did noted, its fields synced,
// each update rectangle drawn). The line is
// written when the program next waits with nothing to do. Off by default: a point costs a test of
// one flag then.
namespace plat::click_trace {

extern const bool g_on;
inline bool on() { return g_on; }

// The display connection had something to read (kept as the start of the next trace).
void arrived();
// An input event: a new trace starts at the last arrival.
void begin(const char* what);
// A step of the open trace (none open: nothing). `what` must be a string that lives on.
void mark(const char* what, long value = -1);
// The program waits: the open trace goes out.
void flush();

} // namespace plat::click_trace

#define QXV_CLICK_TRACE(...)                                                                                          \
    do {                                                                                                              \
        if (::plat::click_trace::on())                                                                                \
            ::plat::click_trace::mark(__VA_ARGS__);                                                                   \
    } while (0)
