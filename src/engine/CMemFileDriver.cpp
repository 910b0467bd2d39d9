/*
 * Plays one media file from memory and turns the outcome into an exit code. The extension picks
 * the stream subtype, the whole file is read into a vector, and a CMemStream over that vector
 * feeds a CMemReader whose pin 0 the player opens. The locals are declared in that order, so they
 * are destroyed in reverse and the bytes outlive the stream that points into them.
 */
#include "engine/CMemFileDriver.h"

#include "engine/CAsyncReader.h"
#include "engine/CMemStream.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// The largest file the driver loads into memory.
constexpr uintmax_t kMaxFileBytes = uintmax_t(1) << 30;

struct TypeByExtension {
    const char* ext;
    GUID subtype;
};

constexpr TypeByExtension kTypes[] = {
    { "mpg", MEDIASUBTYPE_MPEG1System },
    { "mpa", MEDIASUBTYPE_MPEG1Audio },
    { "mpv", MEDIASUBTYPE_MPEG1Video },
    { "dat", MEDIASUBTYPE_MPEG1VideoCD },
    { "avi", MEDIASUBTYPE_Avi },
    { "mov", MEDIASUBTYPE_QTMovie },
    { "wav", MEDIASUBTYPE_WAVE },
};

// How long one wait for the end of the clip lasts before the driver looks again.
constexpr uint32_t kEventWait = 1000;

} // namespace

int MemFileMain(int argc, const char* const* argv, FILE* out, const media::OpenOptions& options)
{
    // A wrong argument count prints the usage and returns 0, not 1.
    if (argc != 2 && argc != 3) {
        std::fprintf(out, "Usage : memfile foo.bar <Kbytes per sec>\n");
        return 0;
    }
    // Text that is not a number parses to 0, which CMemStream also takes as no limit.
    uint32_t rate = CMemStream::kNoLimit;
    if (argc == 3)
        rate = uint32_t(std::strtoul(argv[2], nullptr, 10));

    std::string name = argv[1];
    // The dot must stand fourth from the end: "clip.mpg" has it at 8 - 4 = 4, while "clip.mpeg"
    // has an m at 9 - 4 = 5 and is refused.
    if (name.size() < 4 || name[name.size() - 4] != '.') {
        std::fprintf(out, "Invalid file extension\n");
        return 1;
    }
    std::string ext = name.substr(name.size() - 3);
    CMediaType mt { MEDIATYPE_Stream, GUID {} };
    bool known = false;
    for (const TypeByExtension& t : kTypes) {
        if (strcasecmp(ext.c_str(), t.ext) == 0) {
            mt.subtype = t.subtype;
            known = true;
        }
    }
    if (!known) {
        std::fprintf(out, "Unknown file type %s\n", ext.c_str());
        return 1;
    }

    std::error_code ec;
    std::ifstream file(name, std::ios::binary);
    uintmax_t size = std::filesystem::file_size(name, ec);
    // The error from file_size is tested before is_regular_file writes to ec again.
    if (!file || ec || !std::filesystem::is_regular_file(name, ec)) {
        std::fprintf(out, "Could not open %s\n", name.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes;
    try {
        // An oversized file takes the same path as a failed allocation, so both give one message.
        if (size > kMaxFileBytes)
            throw std::bad_alloc();
        bytes.resize(size_t(size));
    } catch (const std::bad_alloc&) {
        std::fprintf(out, "Could not allocate %llu bytes\n", static_cast<unsigned long long>(size));
        return 1;
    }
    // A short read sets the fail state, so a file that shrank since it was measured ends here.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        std::fprintf(out, "Could not read file\n");
        return 1;
    }

    // The pacing clock starts here, so time spent opening the player counts towards the arrival of
    // the bytes.
    CMemStream stream(bytes.data(), int64_t(bytes.size()), rate);
    HRESULT hr = S_OK;
    auto reader = std::make_unique<CMemReader>(&stream, &mt, &hr);
    if (FAILED(hr)) {
        std::fprintf(out, "Could not create filter HRESULT 0x%8.8X\n", unsigned(hr));
        return 1;
    }

    // The player plays the reader's output pin; it is closed before the reader and the stream go.
    auto source = std::make_shared<CReaderSource>(reader->GetPin(0));
    media::Player player;
    hr = source->Connect();
    std::string error;
    if (SUCCEEDED(hr) && !player.open_source(source, &error, options))
        hr = E_FAIL;
    if (FAILED(hr)) {
        std::fprintf(out, "Failed to create graph and render file HRESULT 0x%8.8X", unsigned(hr));
        return 1;
    }
    if (!player.play()) {
        std::fprintf(out, "Failed to play graph HRESULT 0x%8.8X", unsigned(E_FAIL));
        return 1;
    }
    // Until the clip ends: its end, or an error, is the last thing the pipeline reports.
    for (;;) {
        if (!player.wait_event(kEventWait))
            continue;
        auto e = player.next_event();
        if (!e)
            continue;
        if (e->kind == media::Event::Kind::Error) {
            std::fprintf(out, "Failed to play graph HRESULT 0x%8.8X", unsigned(E_FAIL));
            return 1;
        }
        // An event of another kind than Error ends the wait and leads to exit code 0.
        break;
    }
    player.close();
    return 0;
}
