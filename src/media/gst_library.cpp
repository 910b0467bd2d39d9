// GStreamer and GLib are opened when the first player is made, not with the program: they and the
// libraries they bring are a dozen shared objects whose loading and symbol binding would otherwise
// come before the program's first window. The functions the media code calls are defined here
// with the libraries' own signatures (the headers check them) and go to the opened libraries.
// They are hidden from other shared objects (the link gives --exclude-libs for this layer), so a
// program that also links the libraries, as the media tests do, keeps the libraries' own calls.
#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

struct GstLibraries {
    void* app { nullptr };
    void* video { nullptr };
};

// Opens the libraries once; false when one is missing.
const GstLibraries* OpenGstLibraries()
{
    static std::once_flag once;
    static GstLibraries libs;
    static bool ok = false;
    std::call_once(once, [] {
        // Global, as a link would make them: GStreamer's plugins are opened later and find them.
        libs.app = ::dlopen("libgstapp-1.0.so.0", RTLD_NOW | RTLD_GLOBAL);
        libs.video = ::dlopen("libgstvideo-1.0.so.0", RTLD_NOW | RTLD_GLOBAL);
        ok = libs.app && libs.video;
    });
    return ok ? &libs : nullptr;
}

// The library's function `name`. Only gst_init_check runs before the libraries are known to be
// there (its failure is the player's "cannot play" answer); any other call comes after it
// succeeded, so a missing function is a broken installation.
void* FindGstFunction(const char* name)
{
    const GstLibraries* libs = OpenGstLibraries();
    void* fn = nullptr;
    if (libs) {
        fn = ::dlsym(libs->app, name);
        if (!fn)
            fn = ::dlsym(libs->video, name);
    }
    if (!fn) {
        std::fprintf(stderr, "varnok: the media library function %s is missing\n", name);
        std::abort();
    }
    return fn;
}

} // namespace

// Each function is looked up at its first call.
#define QXV_GST_CALL(name, ...)                                                                    \
    do {                                                                                           \
        static auto const fn = reinterpret_cast<decltype(&::name)>(FindGstFunction(#name));                  \
        return fn(__VA_ARGS__);                                                                    \
    } while (0)

extern "C" {

gboolean gst_init_check(int* argc, char*** argv, GError** error)
{
    if (!OpenGstLibraries())
        return FALSE;
    QXV_GST_CALL(gst_init_check, argc, argv, error);
}

void g_error_free(GError* error) { QXV_GST_CALL(g_error_free, error); }
void g_free(gpointer mem) { QXV_GST_CALL(g_free, mem); }
gchar* g_strdup(const gchar* str) { QXV_GST_CALL(g_strdup, str); }
GParamSpec* g_object_class_find_property(GObjectClass* oclass, const gchar* property_name)
{
    QXV_GST_CALL(g_object_class_find_property, oclass, property_name);
}
void g_object_set(gpointer object, const gchar* first_property_name, ...)
{
    static auto const fn = reinterpret_cast<decltype(&::g_object_set_valist)>(FindGstFunction("g_object_set_valist"));
    va_list args;
    va_start(args, first_property_name);
    fn(static_cast<GObject*>(object), first_property_name, args);
    va_end(args);
}
gulong g_signal_connect_data(gpointer instance, const gchar* detailed_signal, GCallback c_handler, gpointer data,
    GClosureNotify destroy_data, GConnectFlags connect_flags)
{
    QXV_GST_CALL(g_signal_connect_data, instance, detailed_signal, c_handler, data, destroy_data, connect_flags);
}
GTypeInstance* g_type_check_instance_cast(GTypeInstance* instance, GType iface_type)
{
    QXV_GST_CALL(g_type_check_instance_cast, instance, iface_type);
}
gboolean g_type_check_instance_is_a(GTypeInstance* instance, GType iface_type)
{
    QXV_GST_CALL(g_type_check_instance_is_a, instance, iface_type);
}

GType gst_app_sink_get_type(void) { QXV_GST_CALL(gst_app_sink_get_type); }
GstSample* gst_app_sink_pull_preroll(GstAppSink* appsink) { QXV_GST_CALL(gst_app_sink_pull_preroll, appsink); }
GstSample* gst_app_sink_pull_sample(GstAppSink* appsink) { QXV_GST_CALL(gst_app_sink_pull_sample, appsink); }
void gst_app_sink_set_callbacks(GstAppSink* appsink, GstAppSinkCallbacks* callbacks, gpointer user_data,
    GDestroyNotify notify)
{
    QXV_GST_CALL(gst_app_sink_set_callbacks, appsink, callbacks, user_data, notify);
}
GstFlowReturn gst_app_src_end_of_stream(GstAppSrc* appsrc) { QXV_GST_CALL(gst_app_src_end_of_stream, appsrc); }
GType gst_app_src_get_type(void) { QXV_GST_CALL(gst_app_src_get_type); }
GstFlowReturn gst_app_src_push_buffer(GstAppSrc* appsrc, GstBuffer* buffer)
{
    QXV_GST_CALL(gst_app_src_push_buffer, appsrc, buffer);
}
void gst_app_src_set_callbacks(GstAppSrc* appsrc, GstAppSrcCallbacks* callbacks, gpointer user_data,
    GDestroyNotify notify)
{
    QXV_GST_CALL(gst_app_src_set_callbacks, appsrc, callbacks, user_data, notify);
}

gboolean gst_buffer_map(GstBuffer* buffer, GstMapInfo* info, GstMapFlags flags)
{
    QXV_GST_CALL(gst_buffer_map, buffer, info, flags);
}
GstBuffer* gst_buffer_new_allocate(GstAllocator* allocator, gsize size, GstAllocationParams* params)
{
    QXV_GST_CALL(gst_buffer_new_allocate, allocator, size, params);
}
void gst_buffer_set_size(GstBuffer* buffer, gssize size) { QXV_GST_CALL(gst_buffer_set_size, buffer, size); }
void gst_buffer_unmap(GstBuffer* buffer, GstMapInfo* info) { QXV_GST_CALL(gst_buffer_unmap, buffer, info); }
void gst_bus_set_sync_handler(GstBus* bus, GstBusSyncHandler func, gpointer user_data, GDestroyNotify notify)
{
    QXV_GST_CALL(gst_bus_set_sync_handler, bus, func, user_data, notify);
}
GstCaps* gst_caps_from_string(const gchar* string) { QXV_GST_CALL(gst_caps_from_string, string); }

GstElementFactory* gst_element_factory_find(const gchar* name) { QXV_GST_CALL(gst_element_factory_find, name); }
GstElement* gst_element_factory_make(const gchar* factoryname, const gchar* name)
{
    QXV_GST_CALL(gst_element_factory_make, factoryname, name);
}
GstBus* gst_element_get_bus(GstElement* element) { QXV_GST_CALL(gst_element_get_bus, element); }
GstStateChangeReturn gst_element_get_state(GstElement* element, GstState* state, GstState* pending,
    GstClockTime timeout)
{
    QXV_GST_CALL(gst_element_get_state, element, state, pending, timeout);
}
GType gst_element_get_type(void) { QXV_GST_CALL(gst_element_get_type); }
void gst_element_message_full(GstElement* element, GstMessageType type, GQuark domain, gint code, gchar* text,
    gchar* debug, const gchar* file, const gchar* function, gint line)
{
    QXV_GST_CALL(gst_element_message_full, element, type, domain, code, text, debug, file, function, line);
}
gboolean gst_element_query_duration(GstElement* element, GstFormat format, gint64* duration)
{
    QXV_GST_CALL(gst_element_query_duration, element, format, duration);
}
gboolean gst_element_query_position(GstElement* element, GstFormat format, gint64* cur)
{
    QXV_GST_CALL(gst_element_query_position, element, format, cur);
}
gboolean gst_element_seek_simple(GstElement* element, GstFormat format, GstSeekFlags seek_flags, gint64 seek_pos)
{
    QXV_GST_CALL(gst_element_seek_simple, element, format, seek_flags, seek_pos);
}
GstStateChangeReturn gst_element_set_state(GstElement* element, GstState state)
{
    QXV_GST_CALL(gst_element_set_state, element, state);
}
gchar* gst_filename_to_uri(const gchar* filename, GError** error) { QXV_GST_CALL(gst_filename_to_uri, filename, error); }

void gst_message_parse_error(GstMessage* message, GError** gerror, gchar** debug)
{
    QXV_GST_CALL(gst_message_parse_error, message, gerror, debug);
}
void gst_message_parse_warning(GstMessage* message, GError** gerror, gchar** debug)
{
    QXV_GST_CALL(gst_message_parse_warning, message, gerror, debug);
}
void gst_mini_object_unref(GstMiniObject* mini_object) { QXV_GST_CALL(gst_mini_object_unref, mini_object); }
gpointer gst_object_ref_sink(gpointer object) { QXV_GST_CALL(gst_object_ref_sink, object); }
void gst_object_unref(gpointer object) { QXV_GST_CALL(gst_object_unref, object); }
GQuark gst_resource_error_quark(void) { QXV_GST_CALL(gst_resource_error_quark); }
GQuark gst_stream_error_quark(void) { QXV_GST_CALL(gst_stream_error_quark); }
GstBuffer* gst_sample_get_buffer(GstSample* sample) { QXV_GST_CALL(gst_sample_get_buffer, sample); }
GstCaps* gst_sample_get_caps(GstSample* sample) { QXV_GST_CALL(gst_sample_get_caps, sample); }
gboolean gst_video_info_from_caps(GstVideoInfo* info, const GstCaps* caps)
{
    QXV_GST_CALL(gst_video_info_from_caps, info, caps);
}

} // extern "C"
