#pragma once
// The read engine behind the in-memory source's pin: queued reads served in order by one worker
// thread, finished reads collected by the caller with a time-out, flushing, and synchronous reads
// that bypass the queues.
#include "engine/CAsyncStream.h"
#include "engine/CMediaType.h"

#include "platform/base/clock.h"

#include <cstdint>
#include <deque>
#include <mutex>

class CAsyncReadEngine;

// One read: completed under the stream's lock, on the worker thread or on the spot.
class CReadRequest {
public:
    HRESULT Complete();

    CAsyncReadEngine* m_pEngine { nullptr };
    CAsyncStream* m_pStream { nullptr };
    int64_t m_llPos { 0 };
    bool m_bAligned { false };
    uint32_t m_lLength { 0 }; // after completion, the count actually read
    uint8_t* m_pBuffer { nullptr };
    CMediaSample* m_pContext { nullptr };
    uintptr_t m_dwUser { 0 };
    HRESULT m_hr { VFW_E_TIMEOUT };
};

class CAsyncReadEngine {
public:
    explicit CAsyncReadEngine(CAsyncStream* pStream);
    ~CAsyncReadEngine();
    CAsyncReadEngine(const CAsyncReadEngine&) = delete;
    CAsyncReadEngine& operator=(const CAsyncReadEngine&) = delete;

    // Queues a read of lLength bytes at llPos into pBuffer; pContext and dwUser come back with it.
    HRESULT Request(int64_t llPos, uint32_t lLength, bool bAligned, uint8_t* pBuffer, CMediaSample* pContext,
        uintptr_t dwUser);
    // The next finished read, waiting up to dwTimeout ms (clock time).
    HRESULT WaitForNext(uint32_t dwTimeout, CMediaSample** ppContext, uintptr_t* pdwUser, uint32_t* pcbActual);
    HRESULT SyncReadAligned(int64_t llPos, uint32_t lLength, uint8_t* pBuffer, uint32_t* pcbActual,
        CMediaSample* pContext);
    HRESULT SyncRead(int64_t llPos, uint32_t lLength, uint8_t* pBuffer);
    HRESULT Length(int64_t* pllTotal, int64_t* pllAvailable);
    HRESULT Alignment(uint32_t* pAlignment);
    HRESULT BeginFlush();
    HRESULT EndFlush();

    bool IsAligned(int64_t l) const { return l % int64_t(m_pStream->Alignment()) == 0; }
    bool IsAligned(const void* p) const { return IsAligned(int64_t(reinterpret_cast<uintptr_t>(p))); }

private:
    HRESULT StartThread();
    void StopThread();
    void ThreadProc();
    void ProcessRequests();
    // Under m_csLists.
    CReadRequest* GetWorkItem();
    CReadRequest* GetDoneItem();
    void PutDoneItem(CReadRequest* pRequest);

    std::mutex m_csReader; // synchronous reads
    CAsyncStream* m_pStream;
    std::mutex m_csLists;
    bool m_bFlushing { false };
    std::deque<CReadRequest*> m_listWork;
    std::deque<CReadRequest*> m_listDone;
    plat::Event m_evWork { true };
    plat::Event m_evDone { true };
    long m_cItemsOut { 0 };
    bool m_bWaiting { false };
    plat::Event m_evAllDone { false };
    plat::Event m_evStop { true };
    plat::Worker m_hThread;
};
