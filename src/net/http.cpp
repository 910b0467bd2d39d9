#include "net/http.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>

namespace net {

namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

struct Sink {
    std::function<bool(const char*, size_t)> write;
    uint64_t bytes { 0 };
    uint64_t max { 0 };
    bool too_big { false };
    bool write_failed { false };
};

size_t on_write(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->bytes + n > sink->max) {
        sink->too_big = true;
        return 0; // makes curl stop with a write error
    }
    if (!sink->write(data, n)) {
        sink->write_failed = true;
        return 0;
    }
    sink->bytes += n;
    return n;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

Result transfer(const std::string& url, const Options& o, Sink& sink)
{
    Result r;
    if (!init()) {
        r.error = "the network library could not be set up";
        return r;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "the network library could not start a transfer";
        return r;
    }
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const std::string& h : o.headers)
        headers = curl_slist_append(headers, h.c_str());
    if (o.bypass_cache) {
        headers = curl_slist_append(headers, "Pragma: no-cache");
        headers = curl_slist_append(headers, "Cache-Control: no-cache");
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Downloads come from web servers only: never a local file, whatever the address or a
    // redirection says.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, o.connect_timeout_ms);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, o.total_timeout_ms);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.max_bytes));
    if (!o.user_agent.empty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, o.user_agent.c_str());
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(o.cancel));

    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    r.bytes = sink.bytes;
    // Schemes are compared without case ("HTTP://" is a web address too).
    bool isHttp = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
    if (rc != CURLE_OK) {
        switch (rc) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            r.failure = Failure::NoAnswer;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            r.failure = status == 0 && sink.bytes == 0 ? Failure::NoAnswer : Failure::TimedOut;
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            r.failure = Failure::Redirects;
            break;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            r.failure = Failure::Truncated;
            break;
        default:
            r.failure = Failure::Other;
            break;
        }
        if (sink.too_big || rc == CURLE_FILESIZE_EXCEEDED)
            r.error = "the answer is larger than allowed";
        else if (sink.write_failed)
            r.error = "the answer could not be stored";
        else if (rc == CURLE_ABORTED_BY_CALLBACK)
            r.error = "cancelled";
        else
            r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    } else if (isHttp && (status < 200 || status > 299)) {
        r.failure = Failure::HttpStatus;
        r.error = "the server answered " + std::to_string(status);
    } else {
        r.ok = true;
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return r;
}

} // namespace

bool init()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

Result get(const std::string& url, std::string& body, const Options& options)
{
    std::string received;
    Sink sink;
    sink.max = options.max_bytes;
    sink.write = [&](const char* data, size_t n) {
        received.append(data, n);
        return true;
    };
    Result r = transfer(url, options, sink);
    if (r.ok)
        body = std::move(received);
    return r;
}

Result download_file(const std::string& url, const std::string& path, const Options& options)
{
    namespace fs = std::filesystem;
    std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) {
        Result r;
        r.error = "the file " + part + " cannot be created";
        return r;
    }
    Sink sink;
    sink.max = options.max_bytes;
    sink.write = [f](const char* data, size_t n) { return std::fwrite(data, 1, n, f) == n; };
    Result r = transfer(url, options, sink);
    bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (r.ok && !closed) {
        r.ok = false;
        r.error = "the file " + part + " could not be written";
    }
    if (r.ok) {
        fs::rename(part, path, ec);
        if (ec) {
            r.ok = false;
            r.error = "the file " + path + " cannot be replaced: " + ec.message();
        }
    }
    if (!r.ok)
        fs::remove(part, ec);
    return r;
}

} // namespace net
