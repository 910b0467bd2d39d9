/*
 * Fetches web addresses through libcurl, into a string or a file. get and download_file each fill
 * a Sink with a size limit and a write function; transfer then runs the request, follows
 * redirections itself and turns the outcome into a Result. The library is loaded by init on first
 * use, and calls go through the pointers in s_curl. The caller's target is replaced only after a
 * successful transfer: get hands over the collected string, download_file renames its finished
 * \".part\" file.
 */
#include "net/http.h"

#include "platform/base/no_follow.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <type_traits>

namespace net {

namespace {

// The network library is opened when the first transfer is prepared, not with the program: it and
// the libraries it brings (TLS, name lookup, compression, ...) are dozens of objects whose loading
// and symbol binding would otherwise come before the program's first window.
struct Curl {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    // Being variadic, it does not convert arguments to the type curl expects: flags must be passed
    // as long (0L, 1L) and large sizes as curl_off_t.
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL* curl);
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...);
    const char* (*easy_strerror)(CURLcode code);
    void (*easy_cleanup)(CURL* curl);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
};
// Holds null pointers until LoadCurl succeeds, so nothing may be called through it before init()
// has returned true.
Curl s_curl {};

// Opens the library and takes its entry points; false when it or one of them is missing.
bool LoadCurl()
{
    // RTLD_NOW binds the symbols here, so an unresolved one fails the load and not a later
    // transfer; RTLD_LOCAL keeps them out of the lookups of other libraries.
    void* lib = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return false;
    Curl c {};
    // Casts the address to the type of the pointer being filled; a missing name gives null and
    // ends the chain of && below.
    auto take = [lib](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name));
        return fn != nullptr;
    };
    bool all = take(c.global_init, "curl_global_init") && take(c.easy_init, "curl_easy_init")
        && take(c.easy_setopt, "curl_easy_setopt") && take(c.easy_perform, "curl_easy_perform")
        && take(c.easy_getinfo, "curl_easy_getinfo") && take(c.easy_strerror, "curl_easy_strerror")
        && take(c.easy_cleanup, "curl_easy_cleanup") && take(c.slist_append, "curl_slist_append")
        && take(c.slist_free_all, "curl_slist_free_all");
    if (!all) {
        ::dlclose(lib);
        return false;
    }
    // Kept open for the rest of the run.
    s_curl = c;
    return true;
}

// The prefix must be given in lower case, because only the letters of text are lowered.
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

// The host of an absolute http(s) address, lower case, without user or port.
std::string HostOf(const std::string& url)
{
    size_t at = url.find("://");
    if (at == std::string::npos)
        return std::string();
    at += 3;
    size_t end = url.find_first_of("/?#", at);
    std::string authority = url.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Cuts at the last '@', so that a colon in the user part is not taken for the one before the
    // port: \"user:1@HOST:8080\" gives \"host\".
    if (size_t user = authority.rfind('@'); user != std::string::npos)
        authority.erase(0, user + 1);
    std::string host;
    // An IPv6 address in brackets has colons of its own, so it is cut after the bracket. Without a
    // closing bracket npos + 1 wraps to 0 and the host is empty.
    if (!authority.empty() && authority[0] == '[')
        host = authority.substr(0, authority.find(']') + 1);
    else
        host = authority.substr(0, authority.find(':'));
    for (char& c : host)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return host;
}

struct Sink {
    // Set by transfer, so that on_write can ask whether the current answer is a redirection.
    CURL* curl { nullptr };
    std::function<bool(const char*, size_t)> write;
    // Counts what write accepted; bodies of redirections are left out.
    uint64_t bytes { 0 };
    uint64_t max { 0 };
    // This flag and write_failed tell apart two stops that curl reports with the same write error.
    bool too_big { false };
    bool write_failed { false };
};

size_t on_write(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    // The body of a redirection is not the file; the transfer goes on at its address.
    char* next = nullptr;
    if (sink->curl && s_curl.easy_getinfo(sink->curl, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next)
        return n;
    // Tested before writing, so the limit is not passed: with max 100 and 90 stored, a block of 10
    // is taken and one of 11 refused.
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
    // A nonzero return makes curl end with CURLE_ABORTED_BY_CALLBACK; a null flag means the
    // transfer cannot be cancelled.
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
    CURL* curl = s_curl.easy_init();
    if (!curl) {
        r.error = "the network library could not start a transfer";
        return r;
    }
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const std::string& h : o.headers)
        headers = s_curl.slist_append(headers, h.c_str());
    if (o.bypass_cache) {
        headers = s_curl.slist_append(headers, "Pragma: no-cache");
        headers = s_curl.slist_append(headers, "Cache-Control: no-cache");
    }
    s_curl.easy_setopt(curl, CURLOPT_URL, url.c_str());
    s_curl.easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    s_curl.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Downloads come from web servers only: never a local file, whatever the address or a
    // redirection says.
    s_curl.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    s_curl.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirections are followed here, hop by hop, so that none leaves the host asked for.
    s_curl.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    s_curl.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, o.connect_timeout_ms);
    // The limit holds for each easy_perform, so every redirection hop gets the full time again.
    s_curl.easy_setopt(curl, CURLOPT_TIMEOUT_MS, o.total_timeout_ms);
    // Refuses an answer by its announced length; the count in on_write covers answers that
    // announce none.
    s_curl.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.max_bytes));
    if (!o.user_agent.empty())
        s_curl.easy_setopt(curl, CURLOPT_USERAGENT, o.user_agent.c_str());
    if (headers)
        s_curl.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    s_curl.easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_write);
    s_curl.easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Curl calls the progress function only with this option off, and cancelling depends on that
    // function.
    s_curl.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    s_curl.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    s_curl.easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(o.cancel));

    sink.curl = curl;
    // Every hop is compared with the host of the first address. HostOf drops scheme and port, so a
    // change of those alone is still followed.
    const std::string host = HostOf(url);
    constexpr int kMaxRedirects = 5;
    bool otherHost = false;
    std::string at = url;
    CURLcode rc = CURLE_OK;
    long status = 0;
    for (int hop = 0;; ++hop) {
        rc = s_curl.easy_perform(curl);
        status = 0;
        s_curl.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        char* next = nullptr;
        if (rc != CURLE_OK || s_curl.easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || !next)
            break;
        // Hop 0 is the first request, so five redirections are followed in at most six requests
        // and a sixth one ends the loop.
        if (hop == kMaxRedirects) {
            rc = CURLE_TOO_MANY_REDIRECTS;
            break;
        }
        if (HostOf(next) != host) {
            otherHost = true;
            at = next;
            break;
        }
        // next points to memory of the curl handle, so it is copied before the handle gets its new
        // address.
        at = next;
        s_curl.easy_setopt(curl, CURLOPT_URL, at.c_str());
    }
    r.status = status;
    r.bytes = sink.bytes;
    // Schemes are compared without case ("HTTP://" is a web address too).
    bool isHttp = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
    // Tested first because rc is CURLE_OK here and the status is that of the redirection, which
    // would otherwise be reported as HttpStatus.
    if (otherHost) {
        r.failure = Failure::OtherHost;
        r.error = "the server redirected to another host (" + at + ")";
    } else if (rc != CURLE_OK) {
        switch (rc) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            r.failure = Failure::NoAnswer;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            // A timeout with neither status nor bytes means the server never answered; with
            // either, the answer had begun.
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
        // A stop made by on_write falls into the default case above, so the flag corrects Other to
        // TooLarge.
        if (sink.too_big || rc == CURLE_FILESIZE_EXCEEDED) {
            r.failure = Failure::TooLarge;
            r.error = "the answer is larger than allowed";
        }
        else if (sink.write_failed)
            r.error = "the answer could not be stored";
        else if (rc == CURLE_ABORTED_BY_CALLBACK)
            r.error = "cancelled";
        else
            r.error = errbuf[0] ? errbuf : s_curl.easy_strerror(rc);
    } else if (isHttp && (status < 200 || status > 299)) {
        r.failure = Failure::HttpStatus;
        r.error = "the server answered " + std::to_string(status);
    } else {
        r.ok = true;
    }
    // Curl keeps only a pointer to the header list, so it is freed after the last request.
    s_curl.slist_free_all(headers);
    s_curl.easy_cleanup(curl);
    return r;
}

} // namespace

bool init()
{
    static std::once_flag once;
    static bool ok = false;
    // Concurrent first callers wait for one attempt. Its result is kept, so a failed load is not
    // tried again.
    std::call_once(once, [] { ok = LoadCurl() && s_curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

Result get(const std::string& url, std::string& body, const Options& options)
{
    // Collected aside, so that body stays as it was when the transfer fails.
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
    std::FILE* f = plat::open_for_writing(part);
    if (!f) {
        Result r;
        r.failure = Failure::FileFailed;
        // Saved before the message is built, since those calls may change errno.
        r.file_error = errno;
        r.error = "the file " + part + " cannot be created (" + std::strerror(r.file_error) + ")";
        return r;
    }
    Sink sink;
    sink.max = options.max_bytes;
    // A short write gives false, which makes on_write stop the transfer.
    sink.write = [f](const char* data, size_t n) { return std::fwrite(data, 1, n, f) == n; };
    Result r = transfer(url, options, sink);
    // Closing flushes the buffer, so a full disk may show only here; the result therefore counts
    // before the rename.
    bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (r.ok && !closed) {
        r.ok = false;
        r.error = "the file " + part + " could not be written";
    }
    if (r.ok) {
        // The part file lies in the target's own directory, and the rename replaces an existing
        // target.
        fs::rename(part, path, ec);
        if (ec) {
            r.ok = false;
            r.error = "the file " + path + " cannot be replaced: " + ec.message();
        }
    }
    // Also reached after a failed close or rename. An error of the removal is ignored, because r
    // already holds the first one.
    if (!r.ok)
        fs::remove(part, ec);
    return r;
}

} // namespace net
