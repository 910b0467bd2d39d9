/*
 * Joins a byte stream to its reader through a pin, with byte positions carried as sample times.
 * The reader object owns the engine and the pin and wires them together; the pin turns a sample's
 * time span into a byte range and passes it to the engine. At the other end a source connects to
 * the pin, obtains one sample and offers plain reads at a position. It has to be connected before
 * it can read, and its reads take turns on that one sample.
 */
#include "engine/CAsyncReader.h"

#include <algorithm>
#include <cstring>

// The pin keeps bare pointers to its reader, engine and lock, so these must outlive it.
CAsyncOutputPin::CAsyncOutputPin(HRESULT* phr, CAsyncReader* pReader, CAsyncReadEngine* pIo, std::mutex* pLock)
    : m_pReader(pReader)
    , m_pIo(pIo)
    , m_pLock(pLock)
{
    if (phr)
        *phr = S_OK;
}

HRESULT CAsyncOutputPin::QueryAsyncReader(CAsyncOutputPin** ppReader)
{
    if (!ppReader)
        return E_INVALIDARG;
    // Proof that the other side will pull its data; CompleteConnect refuses a connection without
    // it.
    m_bQueriedForAsyncReader = true;
    *ppReader = this;
    return S_OK;
}

HRESULT CAsyncOutputPin::GetMediaType(int iPosition, CMediaType* pMediaType) const
{
    if (iPosition < 0)
        return E_INVALIDARG;
    // There is a single type, at index 0. The code for the end of the list is a success code, so a
    // loop over the types must compare with S_OK.
    if (iPosition > 0)
        return VFW_S_NO_MORE_ITEMS;
    if (!pMediaType)
        return E_INVALIDARG;
    *pMediaType = *m_pReader->LoadType();
    return S_OK;
}

HRESULT CAsyncOutputPin::CheckMediaType(const CMediaType* pType) const
{
    if (!pType)
        return E_INVALIDARG;
    const CMediaType* own = m_pReader->LoadType();
    // A null subtype on the reader's own type accepts any subtype; the major type must match in
    // each case.
    if (own->majortype == pType->majortype && (own->subtype.is_null() || own->subtype == pType->subtype))
        return S_OK;
    return S_FALSE;
}

HRESULT CAsyncOutputPin::CheckConnect()
{
    // A query from an earlier connection must not count for this one.
    m_bQueriedForAsyncReader = false;
    return S_OK;
}

HRESULT CAsyncOutputPin::BreakConnect()
{
    m_bQueriedForAsyncReader = false;
    m_bConnected = false;
    return S_OK;
}

HRESULT CAsyncOutputPin::CompleteConnect()
{
    if (!m_bQueriedForAsyncReader)
        return VFW_E_NO_TRANSPORT;
    m_bConnected = true;
    return S_OK;
}

// The lock is held while `receive` runs and is not recursive, so `receive` must not call Connect
// or take that lock. It has to call QueryAsyncReader on the pin, or the connection ends in
// VFW_E_NO_TRANSPORT.
HRESULT CAsyncOutputPin::Connect(const std::function<HRESULT(CAsyncOutputPin&)>& receive, const CMediaType* pmt)
{
    std::lock_guard guard(*m_pLock);
    if (m_bConnected)
        return VFW_E_WRONG_STATE;
    HRESULT hr = CheckConnect();
    CMediaType own;
    if (!pmt) {
        GetMediaType(0, &own);
        pmt = &own;
    }
    // CheckMediaType says no with S_FALSE, which SUCCEEDED would let through.
    if (SUCCEEDED(hr) && CheckMediaType(pmt) != S_OK)
        hr = E_FAIL;
    if (SUCCEEDED(hr))
        hr = receive ? receive(*this) : E_FAIL;
    if (SUCCEEDED(hr))
        hr = CompleteConnect();
    if (FAILED(hr))
        BreakConnect();
    return hr;
}

HRESULT CAsyncOutputPin::RequestAllocator(std::shared_ptr<CMemAllocator> pPreferred, ALLOCATOR_PROPERTIES* pProps,
    std::shared_ptr<CMemAllocator>* ppActual)
{
    if (!pProps || !ppActual)
        return E_INVALIDARG;
    uint32_t align = 1;
    m_pIo->Alignment(&align);
    // Zero passes IsAligned, as 0 is a multiple of anything, so it is tested by itself. With a
    // stream alignment of 512, both 0 and 100 become 512, while 1024 stays.
    if (pProps->cbAlign == 0 || !m_pIo->IsAligned(int64_t(pProps->cbAlign)))
        pProps->cbAlign = long(align);
    ALLOCATOR_PROPERTIES actual;
    HRESULT hr = S_OK;
    // The caller's allocator is tried first; if it refuses the properties or settles on an
    // unsuitable alignment, a new one is made below.
    if (pPreferred) {
        hr = pPreferred->SetProperties(*pProps, &actual);
        if (SUCCEEDED(hr) && m_pIo->IsAligned(int64_t(actual.cbAlign))) {
            *ppActual = std::move(pPreferred);
            return S_OK;
        }
    }
    auto own = std::make_shared<CMemAllocator>();
    hr = own->SetProperties(*pProps, &actual);
    if (SUCCEEDED(hr) && m_pIo->IsAligned(int64_t(actual.cbAlign))) {
        *ppActual = std::move(own);
        return S_OK;
    }
    // Here either the properties were refused, or they were taken with an alignment the stream
    // cannot use.
    return SUCCEEDED(hr) ? VFW_E_BADALIGN : hr;
}

HRESULT CAsyncOutputPin::SampleRange(CMediaSample* pSample, int64_t* pllPos, uint32_t* plLength)
{
    if (!pSample)
        return E_INVALIDARG;
    int64_t tStart = 0, tStop = 0;
    HRESULT hr = pSample->GetTime(&tStart, &tStop);
    if (FAILED(hr))
        return hr;
    // A span that runs backwards, starts before the stream or does not fit the sample's buffer would
    // read outside either of them.
    if (tStart < 0 || tStop < tStart)
        return E_INVALIDARG;
    // Sample times are byte positions multiplied by kUnitsPerByte; the division brings them back.
    int64_t llPos = tStart / kUnitsPerByte;
    int64_t llLength = (tStop - tStart) / kUnitsPerByte;
    int64_t llTotal = 0, llAvailable = 0;
    m_pIo->Length(&llTotal, &llAvailable);
    if (llPos > llTotal)
        return E_INVALIDARG;
    // The end is rounded up to the alignment, as an aligned read may run past the last byte. With
    // 1000 bytes and an alignment of 512 the limit is 1024: a span of 1024 at 512 is cut to 512
    // bytes, and the sample's stop time moves with it.
    if (llPos + llLength > llTotal) {
        uint32_t align = 1;
        m_pIo->Alignment(&align);
        llTotal = (llTotal + align - 1) / align * align;
        if (llPos + llLength > llTotal) {
            llLength = llTotal - llPos;
            pSample->SetTime(tStart, llTotal * kUnitsPerByte);
        }
    }
    // Checked after the cut, so a span too long for the buffer passes if the stream's end shortens
    // it enough.
    if (llLength > pSample->GetSize())
        return E_INVALIDARG;
    *pllPos = llPos;
    *plLength = uint32_t(llLength);
    return S_OK;
}

// The engine keeps the sample's buffer pointer, so the sample must not be released or reused until
// WaitForNext returns it.
HRESULT CAsyncOutputPin::Request(CMediaSample* pSample, uintptr_t dwUser)
{
    int64_t llPos = 0;
    uint32_t lLength = 0;
    HRESULT hr = SampleRange(pSample, &llPos, &lLength);
    if (FAILED(hr))
        return hr;
    return m_pIo->Request(llPos, lLength, true, pSample->GetPointer(), pSample, dwUser);
}

HRESULT CAsyncOutputPin::WaitForNext(uint32_t dwTimeout, CMediaSample** ppSample, uintptr_t* pdwUser)
{
    if (!ppSample)
        return E_INVALIDARG;
    uint32_t cbActual = 0;
    CMediaSample* pSample = nullptr;
    HRESULT hr = m_pIo->WaitForNext(dwTimeout, &pSample, pdwUser, &cbActual);
    // On failure the data length stays as it was, but the sample is still handed back, so the
    // caller regains it after a failed or flushed read.
    if (SUCCEEDED(hr) && pSample)
        pSample->SetActualDataLength(long(cbActual));
    *ppSample = pSample;
    return hr;
}

HRESULT CAsyncOutputPin::SyncReadAligned(CMediaSample* pSample)
{
    int64_t llPos = 0;
    uint32_t lLength = 0;
    HRESULT hr = SampleRange(pSample, &llPos, &lLength);
    if (FAILED(hr))
        return hr;
    uint32_t cbActual = 0;
    hr = m_pIo->SyncReadAligned(llPos, lLength, pSample->GetPointer(), &cbActual, pSample);
    pSample->SetActualDataLength(long(cbActual));
    return hr;
}

HRESULT CAsyncOutputPin::SyncRead(int64_t llPosition, long lLength, uint8_t* pBuffer)
{
    // A null buffer is accepted for a length of zero. The sign is checked before the cast, which
    // would turn -1 into about 4 billion.
    if (llPosition < 0 || lLength < 0 || (lLength > 0 && !pBuffer))
        return E_INVALIDARG;
    return m_pIo->SyncRead(llPosition, uint32_t(lLength), pBuffer);
}

HRESULT CAsyncOutputPin::Length(int64_t* pTotal, int64_t* pAvailable)
{
    return m_pIo->Length(pTotal, pAvailable);
}

HRESULT CAsyncOutputPin::BeginFlush()
{
    return m_pIo->BeginFlush();
}

HRESULT CAsyncOutputPin::EndFlush()
{
    return m_pIo->EndFlush();
}

// The pin receives the addresses of the engine and the lock inside this same object. Without a
// media type the reader offers a default one.
CAsyncReader::CAsyncReader(const char* pName, HRESULT* phr, CAsyncStream* pStream, const CMediaType* pmt)
    : m_pName(pName)
    , m_Io(pStream)
    , m_OutputPin(phr, this, &m_Io, &m_csFilter)
    , m_mt(pmt ? *pmt : CMediaType {})
{
}

HRESULT CAsyncReader::Connect(const std::function<HRESULT(CAsyncOutputPin&)>& receive, const CMediaType* pmt)
{
    return m_OutputPin.Connect(receive, pmt);
}

CMemReader::CMemReader(CMemStream* pStream, const CMediaType* pmt, HRESULT* phr)
    : CAsyncReader("Mem Reader", phr, pStream, pmt)
{
}

CReaderSource::CReaderSource(CAsyncOutputPin* pPin)
    : m_pPin(pPin)
{
}

HRESULT CReaderSource::Connect()
{
    if (!m_pPin)
        return E_INVALIDARG;
    // Asking for the reader is all this side has to do to satisfy CompleteConnect.
    HRESULT hr = m_pPin->Connect([](CAsyncOutputPin& pin) {
        CAsyncOutputPin* reader = nullptr;
        return pin.QueryAsyncReader(&reader);
    });
    if (FAILED(hr))
        return hr;
    ALLOCATOR_PROPERTIES props;
    // One buffer is enough, because `read` has a single request out at a time.
    props.cBuffers = 1;
    props.cbBuffer = kSampleSize;
    hr = m_pPin->RequestAllocator(nullptr, &props, &m_pAllocator);
    if (FAILED(hr))
        return hr;
    // Taken once and kept for later reads; a sample without room is reported as out of memory.
    m_pSample = m_pAllocator->GetBuffer();
    return m_pSample->GetSize() > 0 ? S_OK : E_OUTOFMEMORY;
}

int64_t CReaderSource::size()
{
    int64_t total = 0;
    if (!m_pPin || FAILED(m_pPin->Length(&total, nullptr)))
        return -1;
    return total;
}

// Returns the number of bytes copied, which is below `count` at the end of the stream, or -1 when
// nothing can be given. The pin asks for aligned reads, so the position, each chunk and the buffer
// must suit the stream's alignment or the engine refuses them.
int64_t CReaderSource::read(int64_t position, uint8_t* buffer, size_t count)
{
    // One sample serves all callers, so reads go one after another.
    std::lock_guard guard(m_lock);
    if (!m_pSample || position < 0 || !buffer)
        return -1;
    size_t done = 0;
    while (done < count) {
        int64_t at = position + int64_t(done);
        // Never more than the sample holds: with room for 4096 bytes, a count of 10000 goes as
        // 4096, 4096 and 1808.
        long want = long(std::min<size_t>(count - done, size_t(m_pSample->GetSize())));
        m_pSample->SetTime(at * kUnitsPerByte, (at + want) * kUnitsPerByte);
        HRESULT hr = m_pPin->Request(m_pSample.get(), uintptr_t(at));
        CMediaSample* got = nullptr;
        if (SUCCEEDED(hr))
            hr = m_pPin->WaitForNext(kReadTimeout, &got, nullptr);
        if (hr == VFW_E_TIMEOUT) {
            // The sample may still be in the engine's hands: take it back before anyone reuses it.
            m_pPin->BeginFlush();
            // While the flush is on, VFW_E_WRONG_STATE means that the done list is empty, so no
            // later read can collect this stale request.
            while (m_pPin->WaitForNext(0, &got, nullptr) != VFW_E_WRONG_STATE) {
            }
            // Until the flush is ended the engine turns new requests away. The call then gives -1
            // even if earlier chunks were copied.
            m_pPin->EndFlush();
            return -1;
        }
        // A failure after some good chunks returns what was copied; the next call, starting at the
        // failed place, gets the -1.
        if (FAILED(hr) || got != m_pSample.get())
            return done > 0 ? int64_t(done) : -1;
        long n = got->GetActualDataLength();
        std::memcpy(buffer + done, got->GetPointer(), size_t(n));
        done += size_t(n);
        if (n < want)
            break; // the end of the stream
    }
    return int64_t(done);
}
