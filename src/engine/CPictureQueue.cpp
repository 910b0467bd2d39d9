/*
 * Decodes a question's pictures ahead of need on a few threads and hands them out by name. Add and
 * SetOrder fill the job list, Start freezes it and launches the workers, and Get both delivers a
 * picture and moves the window that limits how far the workers run ahead. A job goes from Pending
 * to Running to Done under m_mutex, while the decoding itself runs outside it. m_work wakes
 * workers when the window moves or the queue is cancelled; m_done wakes callers of Get.
 */
#include "engine/CPictureQueue.h"

#include "core/CExtractFiles.h"

#include <algorithm>
#include <set>

CPictureQueue::~CPictureQueue()
{
    Cancel();
}

void CPictureQueue::Add(const std::string& strName, std::vector<uint8_t> bytes, plat::ImageRef decoded)
{
    std::lock_guard lock(m_mutex);
    if (m_bStarted)
        return;
    auto job = std::make_unique<Job>();
    job->bytes = std::move(bytes);
    if (decoded) {
        job->image = std::move(decoded);
        job->state = State::Done;
        job->bytes = {};
    }
    m_jobs[strName] = std::move(job);
}

bool CPictureQueue::Has(const std::string& strName) const
{
    std::lock_guard lock(m_mutex);
    return m_jobs.count(strName) != 0;
}

void CPictureQueue::SetOrder(const std::vector<std::string>& names)
{
    std::lock_guard lock(m_mutex);
    if (m_bStarted)
        return;
    m_order.clear();
    std::set<const Job*> placed;
    // Unknown and repeated names are skipped. With jobs a, b and c, the names c, a, c give the
    // order c, a, b, since the rest follow in the map's name order.
    for (const std::string& name : names)
        if (auto it = m_jobs.find(name); it != m_jobs.end() && placed.insert(it->second.get()).second)
            m_order.push_back(it->second.get());
    for (auto& [name, job] : m_jobs)
        if (placed.insert(job.get()).second)
            m_order.push_back(job.get());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i]->order = i;
}

void CPictureQueue::Start(int nThreads)
{
    std::lock_guard lock(m_mutex);
    if (m_bStarted || m_bCancelled)
        return;
    m_bStarted = true;
    if (m_order.size() != m_jobs.size()) {
        // No order given (or names added since): the jobs in name order.
        m_order.clear();
        for (auto& [name, job] : m_jobs) {
            job->order = m_order.size();
            m_order.push_back(job.get());
        }
    }
    size_t pending = size_t(std::count_if(m_order.begin(), m_order.end(), [](const Job* j) { return j->state == State::Pending; }));
    size_t n = std::min(pending, size_t(std::max(nThreads, 0)));
    for (size_t i = 0; i < n; ++i)
        m_workers.emplace_back([this] { WorkerLoop(); });
}

CPictureQueue::Job* CPictureQueue::TakeNextLocked()
{
    if (m_bCancelled)
        return nullptr;
    // Get can take jobs out of turn, so those no longer pending are passed over.
    while (m_nNext < m_order.size() && m_order[m_nNext]->state != State::Pending)
        ++m_nNext;
    // With kAhead 2 and nothing asked for, only places 0 and 1 may start; asking for place 0 makes
    // m_nAsked 1 and frees place 2.
    if (m_nNext == m_order.size() || m_nNext >= m_nAsked + kAhead)
        return nullptr;
    Job* job = m_order[m_nNext++];
    job->state = State::Running;
    return job;
}

void CPictureQueue::Decode(Job& job)
{
    // The pack reader let through only pictures a frame can show; the bytes are held to that too.
    plat::DecodeResult r = plat::decode_image(job.bytes, int64_t(CExtractFiles::kMaxPictureWidth) * CExtractFiles::kMaxPictureHeight);
    job.image = std::move(r.image);
    job.bytes = {};
    // Assigning an empty list can keep the vector's capacity, so the memory is asked back
    // explicitly.
    job.bytes.shrink_to_fit();
}

void CPictureQueue::WorkerLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        Job* job = TakeNextLocked();
        if (!job) {
            if (m_bCancelled || m_nNext == m_order.size())
                return;
            // Far enough ahead: wait until a picture further on is asked for.
            m_work.wait(lock);
            continue;
        }
        // Running: this thread alone reads the bytes and writes the result until it is Done.
        lock.unlock();
        Decode(*job);
        lock.lock();
        job->state = State::Done;
        m_done.notify_all();
    }
}

plat::ImageRef CPictureQueue::Get(const std::string& strName)
{
    std::unique_lock lock(m_mutex);
    auto it = m_jobs.find(strName);
    if (it == m_jobs.end())
        return nullptr;
    Job* job = it->second.get();
    // The mark only rises, so asking again for an earlier picture does not narrow the window.
    if (job->order + 1 > m_nAsked) {
        m_nAsked = job->order + 1;
        m_work.notify_all();
    }
    if (job->state == State::Pending) {
        // Nobody has started it: decoding it here is quicker than waiting for a worker.
        job->state = State::Running;
        lock.unlock();
        Decode(*job);
        lock.lock();
        job->state = State::Done;
        m_done.notify_all();
    }
    // Passes at once for a job already Done; otherwise it waits for the thread that is decoding
    // it.
    m_done.wait(lock, [job] { return job->state == State::Done; });
    return job->image;
}

bool CPictureQueue::IsReady(const std::string& strName) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_jobs.find(strName);
    // An unknown name counts as ready, because Get returns null for it without waiting.
    return it == m_jobs.end() || it->second->state == State::Done;
}

void CPictureQueue::Cancel()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_mutex);
        m_bCancelled = true;
        m_work.notify_all();
        // The threads are moved out and joined without the lock, because a worker needs the lock
        // to finish its job. A second Cancel finds none left to join.
        workers = std::move(m_workers);
        m_workers.clear();
    }
    for (std::thread& t : workers)
        t.join();
}

int CPictureQueue::DefaultThreads()
{
    // hardware_concurrency may report 0, which gives -1 and is clamped to 0; 2 cores give 1 worker
    // and 8 give 2.
    int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, int(kAhead));
}
