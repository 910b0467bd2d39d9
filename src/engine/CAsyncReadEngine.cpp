/*
 * Carries reads from a caller to a stream and back, either through a worker thread or directly. A
 * queued read becomes a heap request that moves from the work list, through the worker, to the
 * done list, where a waiting caller collects and frees it. The list mutex guards both lists, the
 * flush flags and the count of reads in progress, while the events tell each side when its list
 * has something. Synchronous reads use neither list and meet the worker only at the stream's lock.
 * A flush empties the work list and turns new requests away until it is ended.
 */
#include "engine/CAsyncReadEngine.h"

#include <array>
#include <new>
#include <system_error>

HRESULT CReadRequest::Complete()
{
    // Position and read form one step under the stream's lock; otherwise another reader could move
    // the position between them.
    m_pStream->Lock();
    m_hr = m_pStream->SetPointer(m_llPos);
    if (m_hr == S_OK) {
        uint32_t cbActual = 0;
        m_hr = m_pStream->Read(m_pBuffer, m_lLength, m_bAligned, &cbActual);
        // A discontinuity is still a good read: it is noted on the sample, if there is one, and
        // the result becomes plain S_OK.
        if (m_hr == VFW_S_DISCONTINUITY) {
            if (m_pContext)
                m_pContext->SetDiscontinuity(true);
            m_hr = S_OK;
        }
        // A short read keeps its real count and becomes S_FALSE. Whether it is acceptable is left
        // to the caller: WaitForNext checks it against the stream's end.
        if (SUCCEEDED(m_hr) && cbActual != m_lLength) {
            m_lLength = cbActual;
            m_hr = S_FALSE;
        }
    }
    m_pStream->Unlock();
    return m_hr;
}

CAsyncReadEngine::CAsyncReadEngine(CAsyncStream* pStream)
    : m_pStream(pStream)
{
}

// Flushing first spares the worker the queued reads, since ProcessRequests drains the work list
// before the stop event is looked at again. With the thread joined, nothing can add to the done
// list while it is freed. The samples and buffers belong to the callers and are not touched.
CAsyncReadEngine::~CAsyncReadEngine()
{
    BeginFlush();
    StopThread();
    std::lock_guard guard(m_csLists);
    for (CReadRequest* r : m_listDone)
        delete r;
    m_listDone.clear();
}

// Called by Request with m_csLists held; a running worker is kept.
HRESULT CAsyncReadEngine::StartThread()
{
    if (m_hThread.joinable())
        return S_OK;
    // A stop event still set from an earlier StopThread would end the new worker at once.
    m_evStop.reset();
    try {
        m_hThread = plat::Worker([this] { ThreadProc(); });
    } catch (const std::system_error& e) {
        // Packs the system's error number into the low 16 bits of a Win32-style failure code: 11
        // becomes 0x8007000B.
        return HRESULT(0x80070000u | (uint32_t(e.code().value()) & 0xFFFF));
    }
    return S_OK;
}

void CAsyncReadEngine::StopThread()
{
    if (!m_hThread.joinable())
        return;
    m_evStop.set();
    m_hThread.join();
    m_hThread = plat::Worker();
}

void CAsyncReadEngine::ThreadProc()
{
    std::array<plat::Event*, 2> events { &m_evStop, &m_evWork };
    for (;;) {
        // Index 1 is the work event; the stop event, or any other result, ends the thread.
        int which = plat::wait_any(events, plat::kWaitForever);
        if (which != 1)
            return;
        ProcessRequests();
    }
}

void CAsyncReadEngine::ProcessRequests()
{
    for (;;) {
        CReadRequest* req = nullptr;
        {
            std::lock_guard guard(m_csLists);
            req = GetWorkItem();
            if (!req)
                return;
            // Counted under the same lock that took it off the list, so a flush finds each request
            // either queued, in progress or done.
            ++m_cItemsOut;
        }
        // Runs without the list lock, so callers can queue and collect during a slow read.
        req->Complete();
        std::lock_guard guard(m_csLists);
        PutDoneItem(req);
        // The count drops each time, but the event is set only for a flush that waits for it.
        if (--m_cItemsOut == 0 && m_bWaiting)
            m_evAllDone.set();
    }
}

CReadRequest* CAsyncReadEngine::GetWorkItem()
{
    if (m_listWork.empty())
        return nullptr;
    CReadRequest* r = m_listWork.front();
    m_listWork.pop_front();
    // The event follows the list: left set on an empty one, it would keep the worker spinning.
    if (m_listWork.empty())
        m_evWork.reset();
    return r;
}

CReadRequest* CAsyncReadEngine::GetDoneItem()
{
    if (m_listDone.empty())
        return nullptr;
    CReadRequest* r = m_listDone.front();
    m_listDone.pop_front();
    // While a flush is under way without waiting, the event stays set so every caller gets out.
    if (m_listDone.empty() && (!m_bFlushing || m_bWaiting))
        m_evDone.reset();
    return r;
}

void CAsyncReadEngine::PutDoneItem(CReadRequest* pRequest)
{
    m_listDone.push_back(pRequest);
    m_evDone.set();
}

// Returns before the read happens. pBuffer and pContext must stay valid until WaitForNext hands
// the request back.
HRESULT CAsyncReadEngine::Request(int64_t llPos, uint32_t lLength, bool bAligned, uint8_t* pBuffer,
    CMediaSample* pContext, uintptr_t dwUser)
{
    if (bAligned && (!IsAligned(llPos) || !IsAligned(int64_t(lLength)) || !IsAligned(pBuffer)))
        return VFW_E_BADALIGN;
    auto* req = new (std::nothrow) CReadRequest;
    if (!req)
        return E_OUTOFMEMORY;
    req->m_pEngine = this;
    req->m_pStream = m_pStream;
    req->m_llPos = llPos;
    req->m_bAligned = bAligned;
    req->m_lLength = lLength;
    req->m_pBuffer = pBuffer;
    req->m_pContext = pContext;
    req->m_dwUser = dwUser;

    std::lock_guard guard(m_csLists);
    if (m_bFlushing) {
        delete req;
        return VFW_E_WRONG_STATE;
    }
    m_listWork.push_back(req);
    m_evWork.set();
    // The list lock has been held since the push, so a new worker cannot take the request yet, and
    // on failure the last entry is still this one.
    HRESULT hr = StartThread();
    if (FAILED(hr)) {
        // Nobody would ever serve it: take it back rather than leave the caller waiting.
        m_listWork.pop_back();
        if (m_listWork.empty())
            m_evWork.reset();
        delete req;
    }
    return hr;
}

HRESULT CAsyncReadEngine::WaitForNext(uint32_t dwTimeout, CMediaSample** ppContext, uintptr_t* pdwUser,
    uint32_t* pcbActual)
{
    if (ppContext)
        *ppContext = nullptr;
    for (;;) {
        if (!m_evDone.wait(dwTimeout))
            return VFW_E_TIMEOUT;
        CReadRequest* req = nullptr;
        {
            std::lock_guard guard(m_csLists);
            req = GetDoneItem();
            // With a flush on and the done list empty, nothing more will come, so the caller is
            // let out.
            if (!req && m_bFlushing && !m_bWaiting)
                return VFW_E_WRONG_STATE;
        }
        // Another caller took the item first; wait again, with the full time-out.
        if (!req)
            continue;
        // A request flushed before it ran still has its initial VFW_E_TIMEOUT. It differs from a
        // real time-out by the context handed back with it.
        HRESULT hr = req->m_hr;
        // In a stream of 10000 bytes, a read of 4096 at 8192 gets 1808; 8192 + 1808 is the end, so
        // it counts as S_OK. Stopping earlier is E_FAIL.
        if (hr == S_FALSE) {
            // A short read is fine only when it stopped at the end of the stream.
            hr = req->m_llPos + int64_t(req->m_lLength) == m_pStream->Size() ? S_OK : E_FAIL;
        }
        if (ppContext)
            *ppContext = req->m_pContext;
        if (pdwUser)
            *pdwUser = req->m_dwUser;
        if (pcbActual)
            *pcbActual = req->m_lLength;
        delete req;
        return hr;
    }
}

HRESULT CAsyncReadEngine::SyncReadAligned(int64_t llPos, uint32_t lLength, uint8_t* pBuffer, uint32_t* pcbActual,
    CMediaSample* pContext)
{
    if (!IsAligned(llPos) || !IsAligned(int64_t(lLength)) || !IsAligned(pBuffer))
        return VFW_E_BADALIGN;
    // Lives on the stack and never enters a list. A short read comes back as S_FALSE, without the
    // end-of-stream check of WaitForNext.
    CReadRequest req;
    req.m_pEngine = this;
    req.m_pStream = m_pStream;
    req.m_llPos = llPos;
    req.m_bAligned = true;
    req.m_lLength = lLength;
    req.m_pBuffer = pBuffer;
    req.m_pContext = pContext;
    std::lock_guard guard(m_csReader);
    HRESULT hr = req.Complete();
    if (pcbActual)
        *pcbActual = req.m_lLength;
    return hr;
}

HRESULT CAsyncReadEngine::SyncRead(int64_t llPos, uint32_t lLength, uint8_t* pBuffer)
{
    if (IsAligned(llPos) && IsAligned(int64_t(lLength)) && IsAligned(pBuffer)) {
        uint32_t cbActual = 0;
        return SyncReadAligned(llPos, lLength, pBuffer, &cbActual, nullptr);
    }
    // The unaligned path has no request object. The count read is not passed on, so S_FALSE is the
    // caller's sole sign of a short read.
    std::lock_guard guard(m_csReader);
    m_pStream->Lock();
    HRESULT hr = m_pStream->SetPointer(llPos);
    if (hr == S_OK) {
        uint32_t cbActual = 0;
        hr = m_pStream->Read(pBuffer, lLength, false, &cbActual);
        if (SUCCEEDED(hr) && cbActual != lLength)
            hr = S_FALSE;
    }
    m_pStream->Unlock();
    return hr;
}

HRESULT CAsyncReadEngine::Length(int64_t* pllTotal, int64_t* pllAvailable)
{
    int64_t available = 0;
    int64_t total = m_pStream->Size(&available);
    if (pllTotal)
        *pllTotal = total;
    if (pllAvailable)
        *pllAvailable = available;
    return S_OK;
}

HRESULT CAsyncReadEngine::Alignment(uint32_t* pAlignment)
{
    if (pAlignment)
        *pAlignment = m_pStream->Alignment();
    return S_OK;
}

HRESULT CAsyncReadEngine::BeginFlush()
{
    std::unique_lock guard(m_csLists);
    m_bFlushing = true;
    // Queued reads never started: they go to the done list as they are (still timed out).
    while (CReadRequest* r = GetWorkItem())
        PutDoneItem(r);
    while (m_cItemsOut > 0) {
        // Set before the lock is released, so the worker sees it when it counts down. The lock
        // must be free during the wait, because the worker needs it to file its request.
        m_bWaiting = true;
        guard.unlock();
        m_evAllDone.wait();
        guard.lock();
    }
    m_bWaiting = false;
    // Set even with nothing done, to wake callers blocked in WaitForNext; they find the flush and
    // leave.
    m_evDone.set();
    return S_OK;
}

HRESULT CAsyncReadEngine::EndFlush()
{
    std::lock_guard guard(m_csLists);
    m_bFlushing = false;
    // Brings the event back in line with the list, as the flush may have left it set with nothing
    // there.
    if (!m_listDone.empty())
        m_evDone.set();
    else
        m_evDone.reset();
    return S_OK;
}
