/*
 * Serves reads from a caller's byte array and delays them to imitate a slow link. Read and Size
 * both measure time from the tick count taken in the constructor, and the position changes only
 * under the lock. A caller that needs SetPointer and Read as one step holds Lock around both.
 */
#include "engine/CMemStream.h"

#include "platform/base/clock.h"

#include <algorithm>
#include <cstring>

CMemStream::CMemStream(const uint8_t* pbData, int64_t llLength, uint32_t dwKBPerSec)
    : m_pbData(pbData)
    , m_llLength(pbData && llLength > 0 ? llLength : 0)
    // A rate of 0 would never deliver a byte (and divide by zero): it means no limit.
    , m_dwKBPerSec(dwKBPerSec == 0 ? kNoLimit : dwKBPerSec)
    , m_dwTimeStart(plat::tick_count())
{
}

HRESULT CMemStream::SetPointer(int64_t llPos)
{
    std::lock_guard guard(m_csLock);
    // The end itself is a valid position; a read there returns S_OK with 0 bytes.
    if (llPos < 0 || llPos > m_llLength)
        return S_FALSE;
    m_llPosition = llPos;
    return S_OK;
}

HRESULT CMemStream::Read(uint8_t* pbBuffer, uint32_t dwBytesToRead, bool, uint32_t* pdwBytesRead)
{
    std::lock_guard guard(m_csLock);
    uint32_t count = uint32_t(std::min<int64_t>(dwBytesToRead, m_llLength - m_llPosition));
    if (count > 0 && !pbBuffer)
        return E_INVALIDARG;
    // At 100 bytes per ms, reading 500 bytes at position 1500 ends at 2000, due 20 ms after the
    // start; if 5 ms have passed, the read sleeps 15.
    if (m_dwKBPerSec != kNoLimit) {
        // The whole 64-bit end position counts, so streams past 4 GB are paced like the rest.
        uint64_t arrives = uint64_t(m_llPosition + count) / m_dwKBPerSec;
        uint64_t elapsed = uint32_t(plat::tick_count() - m_dwTimeStart);
        if (arrives > elapsed)
            plat::sleep_ms(uint32_t(std::min<uint64_t>(arrives - elapsed, 0xFFFFFFFE)));
    }
    if (count > 0)
        std::memcpy(pbBuffer, m_pbData + m_llPosition, count);
    m_llPosition += count;
    if (pdwBytesRead)
        *pdwBytesRead = count;
    return S_OK;
}

int64_t CMemStream::Size(int64_t* pSizeAvailable)
{
    if (pSizeAvailable) {
        if (m_dwKBPerSec == kNoLimit) {
            *pSizeAvailable = m_llLength;
        } else {
            uint64_t elapsed = uint32_t(plat::tick_count() - m_dwTimeStart);
            *pSizeAvailable = int64_t(std::min<uint64_t>(elapsed * m_dwKBPerSec, uint64_t(m_llLength)));
        }
    }
    return m_llLength;
}
