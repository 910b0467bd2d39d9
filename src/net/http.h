#pragma once
// HTTP GET on libcurl (opened when the first transfer is prepared), for the program's downloads.
// Only http and https addresses are fetched (also after a redirection), and a redirection is
// followed only to the host of the address asked for; a transfer succeeds only when the server
// answers 2xx. Every transfer has a connect and a total time limit and a size limit, and can be
// cancelled from another thread. Downloads go to a temporary file beside the target (never
// through a link planted at its name) and replace the target only when complete.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace net {

struct Options {
    std::string user_agent;
    std::vector<std::string> headers;      // "Name: value" lines
    long connect_timeout_ms { 10000 };
    long total_timeout_ms { 60000 };
    uint64_t max_bytes { 64u << 20 };      // larger bodies fail the transfer
    const std::atomic<bool>* cancel { nullptr }; // set to true to abort a running transfer
    bool bypass_cache { true };            // ask every cache on the way for a fresh copy
};

// Why a transfer failed, for a message to the user.
enum class Failure {
    None,        // it succeeded
    NoAnswer,    // no server answered: the name is unknown, the connection refused or never made
    HttpStatus,  // the server answered with a status other than 2xx (`status`)
    Redirects,   // the server sent it round in redirections without end
    OtherHost,   // the server redirected to another host, which was not asked
    TooLarge,    // the answer is larger than max_bytes
    FileFailed,  // the download's file cannot be created (`file_error`)
    Truncated,   // the answer broke off before its end
    TimedOut,    // the answer began but took longer than allowed
    Other,       // anything else (cancelled, not stored, ...)
};

struct Result {
    bool ok { false };
    Failure failure { Failure::None };
    long status { 0 };     // the HTTP status (0 when no answer came)
    uint64_t bytes { 0 };  // body bytes received
    std::string error;     // why it failed, in plain words; empty on success
    int file_error { 0 };  // errno of FileFailed (ELOOP: a symbolic link stands at the name)
};

// Opens the library and prepares it for transfers, once, on whichever thread comes first (a
// transfer calls it itself). False when the library is missing or cannot be set up. Later calls
// wait for the first one and report its outcome.
bool init();

// The body of `url` into `body`.
Result get(const std::string& url, std::string& body, const Options& options = {});
// The body of `url` into the file `path` (created or replaced). On failure `path` is left as it
// was before the call.
Result download_file(const std::string& url, const std::string& path, const Options& options = {});

} // namespace net
