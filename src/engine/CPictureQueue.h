#pragma once
// The pictures of one open question, decoded on worker threads while the learner looks at the
// first frame. The question hands over each picture's file bytes as its pack is read, says in
// which order the frames will want them, and asks for a picture when a frame is about to show it:
// a picture already decoded comes at once, one nobody has started is decoded on the asking (UI)
// thread, and only a picture a worker is decoding right now is waited for.
//
// Threads: the workers see nothing but the queue's own jobs (bytes in, a shared immutable picture
// out) under the queue's mutex; they never touch windows, the question or the picture store. A job
// in the Running state belongs to the one thread decoding it; its bytes are read without the lock
// only by that thread, and its result is published under the lock. Cancel() (and the destructor)
// lets no new job start and joins the workers; the jobs they had under way finish first. After
// Cancel() pictures are still given out, decoded on the asking thread.
#include "platform/draw/image.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CPictureQueue {
public:
    CPictureQueue() = default;
    ~CPictureQueue();
    CPictureQueue(const CPictureQueue&) = delete;
    CPictureQueue& operator=(const CPictureQueue&) = delete;

    // Adds the bytes of a picture under its (lower-case) name; a name given again replaces the
    // earlier bytes. A picture that is already decoded (formats decoded while probing) can be
    // given instead. Only before Start().
    void Add(const std::string& strName, std::vector<uint8_t> bytes, plat::ImageRef decoded = nullptr);
    bool Has(const std::string& strName) const;
    // Puts the named pictures first, in this order; the others follow in the order they came.
    // Only before Start().
    void SetOrder(const std::vector<std::string>& names);
    // Starts up to nThreads workers (never more than there are pictures to decode); 0 starts none
    // and every picture is decoded when asked for. The workers keep at most kAhead pictures
    // decoded ahead of the furthest one (in order) asked for, so a long question does not hold all
    // its pictures while the learner is still on its first frames: two frames ahead are ready long
    // before a learner steps on, and each frame-sized picture held ahead is 1.8 MB.
    void Start(int nThreads);
    static constexpr size_t kAhead = 2;
    // The decoded picture of that name, or null when there is none or it cannot be decoded.
    plat::ImageRef Get(const std::string& strName);
    // True when the picture is decoded (or failed), so that Get() returns at once.
    bool IsReady(const std::string& strName) const;
    // No new job starts; waits for the workers to finish the jobs under way and joins them.
    void Cancel();

    // Workers for a queue on this machine: the cores but one (the UI thread has its own work),
    // at most one per picture decoded ahead.
    static int DefaultThreads();

private:
    enum class State { Pending, Running, Done };
    struct Job {
        size_t order { 0 };         // its place in m_order
        std::vector<uint8_t> bytes; // freed once decoded
        plat::ImageRef image;
        State state { State::Pending };
    };

    void WorkerLoop();
    // The next pending job in order within the window ahead, marked Running; null when there is
    // none for now. Called with the lock held.
    Job* TakeNextLocked();
    static void Decode(Job& job);

    mutable std::mutex m_mutex;
    std::condition_variable m_done; // a job finished
    std::condition_variable m_work; // more jobs may start (a picture further on was asked for)
    std::map<std::string, std::unique_ptr<Job>> m_jobs;
    std::vector<Job*> m_order;
    size_t m_nNext { 0 };  // m_order before this index holds no pending job
    size_t m_nAsked { 0 }; // one past the furthest job in m_order asked for
    bool m_bStarted { false };
    bool m_bCancelled { false };
    std::vector<std::thread> m_workers;
};
