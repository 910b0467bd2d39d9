/*
 * Collects timed steps of one input event in a fixed array and prints them as one line. arrived()
 * notes a time, begin() opens a trace that counts from it, mark() adds steps and flush() prints
 * and closes. Formatting waits until flush(), so it does not distort the times measured.
 */
#include "platform/base/click_trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace plat::click_trace {

namespace {

bool from_environment()
{
    const char* v = std::getenv("QXV_CLICK_TRACE");
    return v && *v && std::strcmp(v, "0") != 0;
}

using Clock = std::chrono::steady_clock;

struct Point {
    const char* what;
    long value;
    Clock::time_point at;
};

// Later steps are only counted: begin() and 100 marks keep 96 points and print "(5 more)".
constexpr int kMaxPoints = 96;
// UI thread only (the backend's wait, the runtime's dispatch and presents).
Point g_points[kMaxPoints];
int g_count = 0;
int g_dropped = 0;
bool g_open = false;
Clock::time_point g_start;
Clock::time_point g_arrived;

} // namespace

const bool g_on = from_environment();

void arrived()
{
    if (g_on)
        g_arrived = Clock::now();
}

void begin(const char* what)
{
    if (!g_on)
        return;
    // A trace still open is printed before its points are overwritten.
    if (g_open)
        flush();
    g_open = true;
    g_count = 0;
    g_dropped = 0;
    g_start = g_arrived;
    // The first point shows how long the event waited between its arrival and this call; -1 means
    // no value to print.
    g_points[g_count++] = { what, -1, Clock::now() };
}

void mark(const char* what, long value)
{
    if (!g_on || !g_open)
        return;
    if (g_count == kMaxPoints) {
        ++g_dropped;
        return;
    }
    g_points[g_count++] = { what, value, Clock::now() };
}

void flush()
{
    if (!g_on || !g_open)
        return;
    g_open = false;
    std::string line = "click trace:";
    char buf[96];
    for (int i = 0; i < g_count; ++i) {
        const Point& p = g_points[i];
        double ms = std::chrono::duration<double, std::milli>(p.at - g_start).count();
        if (p.value >= 0)
            std::snprintf(buf, sizeof buf, " %s 0x%lx %.3f", p.what, p.value, ms);
        else
            std::snprintf(buf, sizeof buf, " %s %.3f", p.what, ms);
        line += buf;
    }
    if (g_dropped)
        line += " (" + std::to_string(g_dropped) + " more)";
    line += '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace plat::click_trace
