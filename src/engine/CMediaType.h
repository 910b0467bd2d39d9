#pragma once
// What the in-memory media source shares with its users: result codes, type identifiers, the media
// type it offers, and the sample and allocator through which its pin hands out bytes. They stand in
// for the media graph's own types; only the in-memory source and the in-frame video player use them.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT VFW_S_NO_MORE_ITEMS = 0x00040103;
// A read result that marks the request's sample as a discontinuity; it counts as success.
constexpr HRESULT VFW_S_DISCONTINUITY = 0x00040000;
constexpr HRESULT VFW_E_BADALIGN = HRESULT(0x8004020E);
constexpr HRESULT VFW_E_WRONG_STATE = HRESULT(0x80040227);
constexpr HRESULT VFW_E_TIMEOUT = HRESULT(0x8004022E);
constexpr HRESULT VFW_E_NO_TRANSPORT = HRESULT(0x80040266);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002);
constexpr HRESULT E_FAIL = HRESULT(0x80004005);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000E);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Sample times of the byte stream are byte positions in units of 100 ns: one byte is one second.
constexpr int64_t kUnitsPerByte = 10000000;

struct GUID {
    uint32_t Data1 { 0 };
    uint16_t Data2 { 0 };
    uint16_t Data3 { 0 };
    uint8_t Data4[8] {};

    bool operator==(const GUID& o) const
    {
        return Data1 == o.Data1 && Data2 == o.Data2 && Data3 == o.Data3 && std::memcmp(Data4, o.Data4, 8) == 0;
    }
    bool is_null() const { return *this == GUID {}; }
};

// {E436EBxx-524F-11CE-9F53-0020AF0BA770}: the family of the byte-stream type identifiers.
constexpr GUID StreamGuid(uint32_t data1)
{
    return { data1, 0x524F, 0x11CE, { 0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70 } };
}

constexpr GUID MEDIATYPE_Stream = StreamGuid(0xE436EB83);
constexpr GUID MEDIASUBTYPE_MPEG1System = StreamGuid(0xE436EB84);
constexpr GUID MEDIASUBTYPE_MPEG1VideoCD = StreamGuid(0xE436EB85);
constexpr GUID MEDIASUBTYPE_MPEG1Video = StreamGuid(0xE436EB86);
constexpr GUID MEDIASUBTYPE_MPEG1Audio = StreamGuid(0xE436EB87);
constexpr GUID MEDIASUBTYPE_Avi = StreamGuid(0xE436EB88);
constexpr GUID MEDIASUBTYPE_QTMovie = StreamGuid(0xE436EB89);
constexpr GUID MEDIASUBTYPE_WAVE = StreamGuid(0xE436EB8B);
// The class id of the asynchronous reader filter.
constexpr GUID CLSID_AsyncReader = StreamGuid(0xE436EBB5);

// A media type: only the major type and subtype take part here; every other field keeps its default.
struct CMediaType {
    GUID majortype;
    GUID subtype;
};

// A buffer with a time span, as the pin fills it: the span is the byte range of the request.
class CMediaSample {
public:
    explicit CMediaSample(long cbBuffer)
        : m_buffer(size_t(cbBuffer > 0 ? cbBuffer : 0))
    {
    }

    uint8_t* GetPointer() { return m_buffer.data(); }
    long GetSize() const { return long(m_buffer.size()); }
    HRESULT GetTime(int64_t* pStart, int64_t* pStop) const
    {
        if (!m_bTimeSet)
            return E_FAIL;
        *pStart = m_tStart;
        *pStop = m_tStop;
        return S_OK;
    }
    void SetTime(int64_t tStart, int64_t tStop)
    {
        m_tStart = tStart;
        m_tStop = tStop;
        m_bTimeSet = true;
    }
    long GetActualDataLength() const { return m_lActual; }
    HRESULT SetActualDataLength(long len)
    {
        if (len < 0 || len > GetSize())
            return E_INVALIDARG;
        m_lActual = len;
        return S_OK;
    }
    void SetDiscontinuity(bool b) { m_bDiscontinuity = b; }

private:
    std::vector<uint8_t> m_buffer;
    int64_t m_tStart { 0 };
    int64_t m_tStop { 0 };
    bool m_bTimeSet { false };
    long m_lActual { 0 };
    bool m_bDiscontinuity { false };
};

struct ALLOCATOR_PROPERTIES {
    long cBuffers { 0 };
    long cbBuffer { 0 };
    long cbAlign { 0 };
    long cbPrefix { 0 };
};

// Hands out samples of the agreed size. A peer may offer its own (a subclass that imposes its own
// alignment); otherwise the pin makes a plain one.
class CMemAllocator {
public:
    virtual ~CMemAllocator() = default;
    // Agrees to the request as far as it can and reports what it agreed to.
    virtual HRESULT SetProperties(const ALLOCATOR_PROPERTIES& request, ALLOCATOR_PROPERTIES* actual)
    {
        if (request.cBuffers < 0 || request.cbBuffer < 0 || request.cbAlign <= 0 || request.cbPrefix < 0)
            return E_INVALIDARG;
        m_props = request;
        if (actual)
            *actual = m_props;
        return S_OK;
    }
    const ALLOCATOR_PROPERTIES& Properties() const { return m_props; }
    std::unique_ptr<CMediaSample> GetBuffer() const { return std::make_unique<CMediaSample>(m_props.cbBuffer); }

private:
    ALLOCATOR_PROPERTIES m_props;
};
