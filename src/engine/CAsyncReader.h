#pragma once
// The in-memory media source: a source filter with one output pin that offers pull reads of a byte
// stream (queued reads, synchronous reads, length, flushing), served by an asynchronous read engine.
// CMemReader serves a CMemStream. The stream belongs to the creator and must outlive the filter.
//
// CReaderSource connects to the pin the way a media pipeline's reader does and hands its bytes to
// the media layer, so a CMemReader can be played by a media::Player.
#include "engine/CAsyncReadEngine.h"
#include "engine/CMediaType.h"
#include "engine/CMemStream.h"

#include "media/byte_source.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class CAsyncReader;

class CAsyncOutputPin {
public:
    CAsyncOutputPin(HRESULT* phr, CAsyncReader* pReader, CAsyncReadEngine* pIo, std::mutex* pLock);

    const char* Name() const { return "Output"; }

    // The peer asks for the pull interface; the pin notes that it was asked.
    HRESULT QueryAsyncReader(CAsyncOutputPin** ppReader);

    // Media types: position 0 is the reader's type.
    HRESULT GetMediaType(int iPosition, CMediaType* pMediaType) const;
    HRESULT CheckMediaType(const CMediaType* pType) const;
    // Connection steps: checking and breaking clear the mark; completing needs it.
    HRESULT CheckConnect();
    HRESULT BreakConnect();
    HRESULT CompleteConnect();
    // A whole connection: check, agree the type (pmt, or the pin's own when null), let the peer take
    // it (`receive` is the peer's side, where it queries the pin), then complete.
    HRESULT Connect(const std::function<HRESULT(CAsyncOutputPin&)>& receive, const CMediaType* pmt = nullptr);
    bool IsConnected() const { return m_bConnected; }

    // The pull interface.
    HRESULT RequestAllocator(std::shared_ptr<CMemAllocator> pPreferred, ALLOCATOR_PROPERTIES* pProps,
        std::shared_ptr<CMemAllocator>* ppActual);
    HRESULT Request(CMediaSample* pSample, uintptr_t dwUser);
    HRESULT WaitForNext(uint32_t dwTimeout, CMediaSample** ppSample, uintptr_t* pdwUser);
    HRESULT SyncReadAligned(CMediaSample* pSample);
    HRESULT SyncRead(int64_t llPosition, long lLength, uint8_t* pBuffer);
    HRESULT Length(int64_t* pTotal, int64_t* pAvailable);
    HRESULT BeginFlush();
    HRESULT EndFlush();

private:
    // The byte range of a sample's times, cut at the stream's end (the sample's stop time with it).
    HRESULT SampleRange(CMediaSample* pSample, int64_t* pllPos, uint32_t* plLength);

    CAsyncReader* m_pReader;
    CAsyncReadEngine* m_pIo;
    std::mutex* m_pLock;
    bool m_bQueriedForAsyncReader { false };
    bool m_bConnected { false };
};

class CAsyncReader {
public:
    CAsyncReader(const char* pName, HRESULT* phr, CAsyncStream* pStream, const CMediaType* pmt);
    virtual ~CAsyncReader() = default;
    CAsyncReader(const CAsyncReader&) = delete;
    CAsyncReader& operator=(const CAsyncReader&) = delete;

    static constexpr GUID kClassId = CLSID_AsyncReader;
    const char* Name() const { return m_pName; }

    CAsyncOutputPin* GetPin(int n) { return n == 0 ? &m_OutputPin : nullptr; }
    // Forwards to the output pin's connection.
    virtual HRESULT Connect(const std::function<HRESULT(CAsyncOutputPin&)>& receive, const CMediaType* pmt);

    const CMediaType* LoadType() const { return &m_mt; }

protected:
    const char* m_pName;
    std::mutex m_csFilter;
    CAsyncReadEngine m_Io;
    CAsyncOutputPin m_OutputPin;
    CMediaType m_mt;
};

class CMemReader : public CAsyncReader {
public:
    CMemReader(CMemStream* pStream, const CMediaType* pmt, HRESULT* phr);
};

// A media-layer byte source that reads a reader's output pin: it connects as a pulling peer and then
// serves every read through the pin's queued reads.
class CReaderSource : public media::ByteSource {
public:
    // Longest wait for one queued read (clock time).
    static constexpr uint32_t kReadTimeout = 10000;
    // The size of the sample a read goes through.
    static constexpr long kSampleSize = 64 * 1024;

    explicit CReaderSource(CAsyncOutputPin* pPin);
    // Connects to the pin and agrees an allocator; failure results of the pin pass through.
    HRESULT Connect();

    int64_t size() override;
    int64_t read(int64_t position, uint8_t* buffer, size_t count) override;

private:
    CAsyncOutputPin* m_pPin;
    std::shared_ptr<CMemAllocator> m_pAllocator;
    std::unique_ptr<CMediaSample> m_pSample;
    std::mutex m_lock;
};
