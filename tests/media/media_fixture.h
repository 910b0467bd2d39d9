#pragma once
// Clips for the media tests, encoded once per test program with GStreamer's own test source:
// Motion JPEG in AVI at 10 pictures a second, like the lesson clips of the generated folder.
#include "support/temp_dir.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace mediatest {

// How long a test waits for a pipeline's end or event at most. Waits return as soon as the thing
// waited for happens; the bound only keeps a broken pipeline from hanging the run, so it is far
// beyond what a clip needs even in a sanitizer build on a machine whose every core is busy.
constexpr int kPipelineWaitSeconds = 300;
constexpr uint32_t kEventWaitMs = kPipelineWaitSeconds * 1000;

// Encodes `seconds` of the test pattern to path; true when the file was written.
inline bool EncodeClip(const std::string& path, int seconds, const char* pattern)
{
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return false;
    std::string desc = "videotestsrc num-buffers=" + std::to_string(seconds * 10) + " pattern=" + pattern
        + " ! video/x-raw,width=320,height=240,framerate=10/1 ! jpegenc ! avimux ! filesink location=\"" + path
        + "\"";
    GstElement* pipeline = gst_parse_launch(desc.c_str(), nullptr);
    if (!pipeline)
        return false;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* msg = gst_bus_timed_pop_filtered(bus, kPipelineWaitSeconds * GST_SECOND,
        GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    bool ok = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
    if (msg)
        gst_message_unref(msg);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}

// A folder holding clip.avi (2 s of colour bars) for the whole test program.
inline const std::string& ClipFolder()
{
    static qxvtest::TempDir dir;
    static bool made = EncodeClip(dir.path() + "/clip.avi", 2, "smpte");
    EXPECT_TRUE(made) << "the test clip could not be encoded";
    return dir.path();
}

} // namespace mediatest
