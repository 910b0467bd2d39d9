#pragma once
// The bytes of a media file that the program serves itself instead of a file on disk (a file held
// in memory, a database field). The pipeline pulls them by position on its streaming threads,
// one read at a time; a source may make a reader wait (a throttled stream) but should not block
// without bound, because closing the player waits for a read in progress.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace media {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The file's total length in bytes; asked once, when the pipeline is built. Negative: unknown,
    // and the open fails.
    virtual int64_t size() = 0;
    // Copies up to `count` bytes from `position` into `buffer`: the number copied (0 only at the
    // end), or -1 when the bytes cannot be had.
    virtual int64_t read(int64_t position, uint8_t* buffer, size_t count) = 0;
};

// A ByteSource over bytes it keeps in memory.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::vector<uint8_t> bytes)
        : m_bytes(std::move(bytes))
    {
    }
    int64_t size() override { return int64_t(m_bytes.size()); }
    int64_t read(int64_t position, uint8_t* buffer, size_t count) override;

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace media
