#pragma once
// A media file held in memory, read as if it came over a link of limited bandwidth: byte n arrives
// n / rate milliseconds after the stream was made, and a read of bytes not yet arrived waits for
// them. The bytes belong to the creator and must outlive the stream.
#include "engine/CAsyncStream.h"

#include <cstdint>
#include <mutex>

class CMemStream : public CAsyncStream {
public:
    // Bytes per millisecond; kNoLimit lets every read through at once.
    static constexpr uint32_t kNoLimit = 0xFFFFFFFF;

    CMemStream(const uint8_t* pbData, int64_t llLength, uint32_t dwKBPerSec = kNoLimit);

    HRESULT SetPointer(int64_t llPos) override;
    HRESULT Read(uint8_t* pbBuffer, uint32_t dwBytesToRead, bool bAlign, uint32_t* pdwBytesRead) override;
    int64_t Size(int64_t* pSizeAvailable = nullptr) override;
    uint32_t Alignment() override { return 1; }
    void Lock() override { m_csLock.lock(); }
    void Unlock() override { m_csLock.unlock(); }

private:
    // The lock is recursive: a request locks the stream around its own position and read.
    std::recursive_mutex m_csLock;
    const uint8_t* m_pbData;
    int64_t m_llLength;
    int64_t m_llPosition { 0 };
    uint32_t m_dwKBPerSec;
    uint32_t m_dwTimeStart;
};
