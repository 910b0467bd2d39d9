#pragma once
// A byte stream that the asynchronous read engine reads from: positioned reads under the stream's
// own lock, a total length and a count of bytes available so far.
#include "engine/CMediaType.h"

#include <cstdint>

class CAsyncStream {
public:
    virtual ~CAsyncStream() = default;
    // Moves the read position; S_FALSE (and the position unchanged) when outside 0..length.
    virtual HRESULT SetPointer(int64_t llPos) = 0;
    // Reads up to dwBytesToRead at the position into pbBuffer and reports the count read.
    virtual HRESULT Read(uint8_t* pbBuffer, uint32_t dwBytesToRead, bool bAlign, uint32_t* pdwBytesRead) = 0;
    // The total length; with pSizeAvailable, also how many bytes have arrived so far.
    virtual int64_t Size(int64_t* pSizeAvailable = nullptr) = 0;
    virtual uint32_t Alignment() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};
