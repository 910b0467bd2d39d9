#include "shell/CPageFile.h"

#include "core/ProgramFolder.h"
#include "html/charset.h"
#include "html/loader.h"
#include "html/quick_parse.h"
#include "platform/base/codepage.h"
#include "platform/base/no_follow.h"
#include "platform/base/heap.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// The GBK bytes of each character of the Basic Multilingual Plane, as the converter writes it,
// learnt on first use: a page repeats the same few hundred characters a million times. An entry
// is 0 while unknown, else kKnown | (round trip ? kExactBit : 0) | (length << 16) | bytes, the
// first byte in the high half of `bytes`.
constexpr uint32_t kKnown = 1u << 31;
constexpr uint32_t kExactBit = 1u << 30;
std::array<std::atomic<uint32_t>, 0x10000> g_gbk_of {};

uint32_t GbkEntry(char32_t c, std::string_view utf8)
{
    uint32_t e = g_gbk_of[c].load(std::memory_order_relaxed);
    if (e)
        return e;
    std::string bytes = plat::utf8_to_gbk(utf8);
    if (bytes.empty() || bytes.size() > 2) {
        e = kKnown; // length 0: the caller takes the slow path
    } else {
        bool exact = html::decode_to_utf8(bytes, html::Charset::Gbk) == utf8;
        uint32_t b = bytes.size() == 1 ? uint8_t(bytes[0]) : (uint32_t(uint8_t(bytes[0])) << 8) | uint8_t(bytes[1]);
        e = kKnown | (exact ? kExactBit : 0) | (uint32_t(bytes.size()) << 16) | b;
    }
    g_gbk_of[c].store(e, std::memory_order_relaxed);
    return e;
}

// Appends the GBK of a run of characters (no ASCII in it) to `out`; false when one of them does
// not read back unchanged. Malformed UTF-8 and characters beyond the plane go through the
// converter as a whole run.
bool AppendGbkRun(std::string_view run, std::string& out)
{
    size_t mark = out.size();
    bool exact = true;
    for (size_t i = 0; i < run.size();) {
        auto b = static_cast<unsigned char>(run[i]);
        size_t len = b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        bool whole = len != 0 && i + len <= run.size();
        char32_t c = 0;
        if (whole) {
            c = b & (len == 3 ? 0x0F : 0x1F);
            for (size_t k = 1; k < len; ++k) {
                auto t = static_cast<unsigned char>(run[i + k]);
                whole = whole && (t & 0xC0) == 0x80;
                c = (c << 6) | (t & 0x3F);
            }
            whole = whole && !(len == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)));
        }
        uint32_t e = whole ? GbkEntry(c, run.substr(i, len)) : 0;
        uint32_t n = (e >> 16) & 3;
        if (n == 0) {
            out.resize(mark);
            std::string bytes = plat::utf8_to_gbk(run);
            out += bytes;
            return html::decode_to_utf8(bytes, html::Charset::Gbk) == run;
        }
        if (n == 2)
            out += char(e >> 8 & 0xFF);
        out += char(e & 0xFF);
        exact = exact && (e & kExactBit);
        i += len;
    }
    return exact;
}

// The size of the page last written at a path: the next one is about as large.
std::mutex g_sizes_mutex;
std::map<std::string, size_t> g_sizes;
// A text from this size on is large work for the heap.
constexpr size_t kLargeTextBytes = size_t(1) << 20;
constexpr size_t kHugePageBytes = size_t(2) << 20;
constexpr size_t kSmallPageBytes = 4096;

// How far ahead of a text in a mapping of its own its pages are faulted in, and by how many
// threads: two 2 MiB units ahead keep the appends from faulting (further ahead only raises the
// memory a report takes at its peak).
constexpr size_t kAheadBytes = size_t(4) << 20;
constexpr unsigned kFaulterThreads = 3;

// True when the text's room is a mapping of its own (see ReserveText).
bool HasOwnMapping(const std::string& text)
{
    return text.capacity() >= plat::kHeapBlockLimit - kSmallPageBytes;
}

// Room for a large text that needs `need` bytes, when `room` is what would be given: kept below
// what the heap takes while the text fits there (a block beyond it is mapped apart, and its fresh
// pages fault one by one).
size_t HeapFit(size_t room, size_t need)
{
    const size_t heapRoom = plat::kHeapBlockLimit - kHugePageBytes;
    return room >= heapRoom && need < heapRoom ? heapRoom : room;
}

// Gives `text` room for `need` bytes, keeping what it holds. A large text is made in new room on
// a heap prepared for large work before the text is copied into it (platform/base/heap.h). A
// text beyond what the heap takes gets a mapping of its own in whole 2 MiB units: a request a
// page short of them is mapped as exactly those units, which the kernel puts on a 2 MiB boundary,
// and marked for huge pages it faults 2 MiB at a time (all but the first unit, whose first page
// the allocator has written by then). That mapping is made as large as the whole text is expected
// to grow (`expected`), so that a text which leaves the heap is copied once, not at every
// doubling: each copy of a text of years of history is a hundred megabytes moved into fresh
// pages, and the pages it leaves are given back. Room mapped and never written costs no memory.
// `mapped(room, bytes)` is told of a new mapping before the text's `bytes` are copied into it.
void ReserveText(std::string& text, size_t need, size_t expected, const std::function<void(const std::string&, size_t)>& mapped)
{
    if (need <= text.capacity())
        return;
    if (need < kLargeTextBytes) {
        text.reserve(std::max(need, 2 * text.capacity()));
        return;
    }
    plat::prepare_heap_for_large_work();
    size_t room = HeapFit(std::max(need, 2 * text.capacity()), need);
    if (need > plat::kHeapBlockLimit - kHugePageBytes)
        room = std::max(room, expected); // only once it truly leaves: the heap's room is warm
    std::string grown;
    if (room < plat::kHeapBlockLimit - kSmallPageBytes) {
        grown.reserve(room);
        plat::prepare_heap_for_large_work();
    } else {
        const size_t units = (room + kSmallPageBytes + kHugePageBytes - 1) / kHugePageBytes;
        grown.reserve(units * kHugePageBytes - kSmallPageBytes - 1);
        // A mapped block starts two words (the allocator's header) after its mapping.
        const uintptr_t start = uintptr_t(grown.data()) - 2 * sizeof(size_t);
        if (start % kHugePageBytes == 0)
            ::madvise(reinterpret_cast<void*>(start), units * kHugePageBytes, MADV_HUGEPAGE);
        mapped(grown, text.size());
    }
    grown.append(text);
    text.swap(grown);
}

} // namespace

CPageFile::CPageFile(std::string strPath)
    : m_strPath(std::move(strPath))
{
    // Never through a link planted at the page's name: the page would land wherever it points.
    m_pFile = plat::open_for_writing(m_strPath);
    if (!m_pFile) {
        m_nError = errno;
        if (Relocate(m_nError))
            m_nError = 0;
    }
    if (m_pFile) {
        std::lock_guard lock(g_sizes_mutex);
        auto it = g_sizes.find(m_strPath);
        if (it != g_sizes.end())
            m_nExpected = HeapFit(it->second + it->second / 16, it->second);
    }
}

void CPageFile::ExpectSize(size_t bytes)
{
    // More than the heap takes at once is taken as that much at first; the rest once the text
    // grows past it.
    m_nExpected = std::max(m_nExpected, std::min(bytes, plat::kHeapBlockLimit - kHugePageBytes));
    m_nExpectedWhole = std::max(m_nExpectedWhole, bytes);
}

CPageFile::~CPageFile()
{
    Abandon();
}

struct alignas(64) CPageFile::Writer {
    std::string bytes;        // the block's GBK bytes
    bool exact { true };      // every character of its blocks reads back as written
    bool plain { true };      // html::plain_text holds for each of its blocks
    std::mutex mutex;
    std::condition_variable cv;
    std::string_view block;   // the block to go out, while busy
    bool busy { false };
    bool failed { false };    // the last block did not all reach the file
    bool quit { false };
    std::thread thread;
};

CPageFile& CPageFile::Write(std::string_view text)
{
    // The room of the page written last here is taken at the first piece, not before: the page
    // shown may be let go in between, and its room is then used again. The writer thread reads
    // the text: it moves to new room only when that thread is done.
    const size_t need = std::max(m_nExpected, m_strText.size() + text.size());
    if (need > m_strText.capacity()) {
        Settle();
        StopFaulters();
    }
    const char* before = m_strText.data();
    // The faulters start on a new mapping before the text is copied into it, and fault its pages
    // in beside the copy.
    ReserveText(m_strText, need, m_nExpectedWhole,
        [this](const std::string& room, size_t bytes) { StartFaulters(room.data(), room.capacity(), bytes); });
    m_nMoves += m_strText.data() != before;
    m_nExpected = 0;
    m_strText += text;
    FaultAhead();
    if (m_strText.size() - m_nWritten >= kBlockBytes)
        WriteBlock();
    return *this;
}

bool CPageFile::StartWriter()
{
    if (m_pWriter)
        return true;
    auto writer = std::make_unique<Writer>();
    try {
        writer->thread = std::thread([this, w = writer.get()] { RunWriter(*w); });
    } catch (const std::system_error&) {
        return false;   // the blocks go out here
    }
    m_pWriter = std::move(writer);
    return true;
}

void CPageFile::RunWriter(Writer& w)
{
    std::unique_lock lock(w.mutex);
    while (true) {
        w.cv.wait(lock, [&] { return w.busy || w.quit; });
        if (!w.busy)
            return;
        const std::string_view block = w.block;
        lock.unlock();
        bool ok = false;
        try {
            // The thread's own bytes and flag: the object's members are written on the other
            // thread all the while.
            w.exact = Encode(block, w.bytes) && w.exact;
            // Looked at here, beside the page being made, rather than when it is shown.
            w.plain = w.plain && html::plain_text(block);
            ok = Put(w.bytes);
        } catch (const std::bad_alloc&) {
            m_nError = ENOMEM;
        }
        lock.lock();
        w.failed = !ok;
        w.busy = false;
        w.cv.notify_all();
    }
}

// A fresh page costs the kernel's zeroing at its first touch (and a virtual machine's host its
// own work): for a page of years of history that is the largest part of building it. Threads of
// their own fault the text's pages in ahead of the appends, a 2 MiB unit (a huge page) each at a
// time, so that the appends find them ready.
struct CPageFile::Faulters {
    std::mutex mutex;
    std::condition_variable cv;
    uintptr_t next { 0 };   // the start of the next unit to fault in
    uintptr_t want { 0 };   // faulted in up to here
    bool quit { false };
    std::vector<std::thread> threads;
};

void CPageFile::StartFaulters(const char* room, size_t capacity, size_t bytes)
{
    StopFaulters();
    auto f = std::make_unique<Faulters>();
    const uintptr_t start = uintptr_t(room) & ~uintptr_t(kSmallPageBytes - 1);
    const uintptr_t end = (uintptr_t(room) + capacity) & ~uintptr_t(kSmallPageBytes - 1);
    f->next = start;
    f->want = std::min(end, (uintptr_t(room) + bytes + kAheadBytes) & ~uintptr_t(kHugePageBytes - 1));
    for (unsigned i = 0; i < kFaulterThreads; ++i) {
        try {
            f->threads.emplace_back([w = f.get()] { RunFaulter(*w); });
        } catch (const std::system_error&) {
            break;  // the appends fault the pages themselves
        }
    }
    m_pFaulters = std::move(f);
    m_nFaultedTo = bytes;
}

void CPageFile::FaultAhead()
{
    // Told again once the text has come a unit on.
    if (!m_pFaulters || m_strText.size() < m_nFaultedTo + kHugePageBytes)
        return;
    m_nFaultedTo = m_strText.size();
    const uintptr_t room = uintptr_t(m_strText.data());
    const uintptr_t room_end = (room + m_strText.capacity()) & ~uintptr_t(kSmallPageBytes - 1);
    const uintptr_t want = std::min(room_end, (room + m_strText.size() + kAheadBytes) & ~uintptr_t(kHugePageBytes - 1));
    Faulters& f = *m_pFaulters;
    {
        std::lock_guard lock(f.mutex);
        if (want <= f.want)
            return;
        f.want = want;
    }
    f.cv.notify_all();
}

void CPageFile::RunFaulter(Faulters& f)
{
    std::unique_lock lock(f.mutex);
    while (true) {
        f.cv.wait(lock, [&] { return f.quit || f.next < f.want; });
        if (f.quit)
            return;
        const uintptr_t from = f.next;
        const uintptr_t to = std::min(f.want, (from + kHugePageBytes) & ~uintptr_t(kHugePageBytes - 1));
        f.next = to;
        lock.unlock();
        // Faulted as a write would, without changing what the pages hold (the text is written
        // meanwhile). Kernels before 5.14 refuse it: the appends fault the pages then.
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
        lock.lock();
    }
}

void CPageFile::StopFaulters()
{
    if (!m_pFaulters)
        return;
    {
        std::lock_guard lock(m_pFaulters->mutex);
        m_pFaulters->quit = true;
    }
    m_pFaulters->cv.notify_all();
    for (std::thread& t : m_pFaulters->threads)
        t.join();
    m_pFaulters.reset();
}

void CPageFile::Settle(bool recover)
{
    if (!m_pWriter)
        return;
    Writer& w = *m_pWriter;
    bool failed = false;
    {
        std::unique_lock lock(w.mutex);
        w.cv.wait(lock, [&] { return !w.busy; });
        failed = w.failed;
        w.failed = false;
    }
    if (failed && recover)
        Recover(m_nWritten);
    else if (failed)
        m_bFailed = true;
}

void CPageFile::StopWriter(bool recover)
{
    if (!m_pWriter)
        return;
    Settle(recover);
    {
        std::lock_guard lock(m_pWriter->mutex);
        m_pWriter->quit = true;
    }
    m_pWriter->cv.notify_all();
    m_pWriter->thread.join();
    m_bExact = m_bExact && m_pWriter->exact;
    m_bPlain = m_bPlain && m_pWriter->plain;
    m_pWriter.reset();
}

bool CPageFile::Put(const std::string& bytes)
{
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_pFile) == bytes.size() && std::fflush(m_pFile) == 0)
        return true;
    m_nError = errno ? errno : EIO;
    return false;
}

bool CPageFile::Relocate(int err)
{
    std::string leaf = std::filesystem::path(m_strPath).filename().string();
    // A name a link or a folder holds moves the files for a page the learner is shown; a file of
    // another kind written here (the random paper's authoring files) is only not written.
    if ((err == ELOOP || err == EISDIR) && !leaf.ends_with(".htm"))
        return false;
    if (!ProgramFolder::MoveFilesAfterFailure(m_strPath, err))
        return false;
    std::string target = ProgramFolder::GeneratedFilePath(leaf);
    std::FILE* moved = plat::open_for_writing(target);
    if (!moved)
        return false;
    if (m_pFile) {
        // The file this page had begun (never a link or a folder at its name: those stay).
        std::fclose(m_pFile);
        ::unlink(m_strPath.c_str());
    }
    m_pFile = moved;
    m_strPath = target;
    return true;
}

// Blocks end between pieces, so each holds whole characters. ASCII is the same in both, so only
// the runs of other characters are converted (a run ends where UTF-8 has an ASCII byte, which is
// never inside a character).
bool CPageFile::Encode(std::string_view text, std::string& bytes)
{
    bool exact = true;
    bytes.clear();
    auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    for (size_t i = 0; i < text.size();) {
        size_t end = i;
        // Eight bytes at a time while none has its top bit set.
        while (end + 8 <= text.size()) {
            uint64_t word;
            std::memcpy(&word, text.data() + end, 8);
            if (word & 0x8080808080808080ull)
                break;
            end += 8;
        }
        while (end < text.size() && ascii(text[end]))
            ++end;
        bytes.append(text.data() + i, end - i);
        i = end;
        while (end < text.size() && !ascii(text[end]))
            ++end;
        if (end > i && !AppendGbkRun(text.substr(i, end - i), bytes))
            exact = false;
        i = end;
    }
    return exact;
}

void CPageFile::WriteBlock()
{
    plat::prepare_heap_for_large_work();
    Settle();
    if (m_pFile && !m_bFailed && m_nWritten < m_strText.size()) {
        const size_t from = m_nWritten, end = m_strText.size();
        m_nWritten = end;
        const std::string_view block(m_strText.data() + from, end - from);
        if (end >= kThreadedBytes && StartWriter()) {
            // Room for the block's bytes is taken here, where the large work's heap is.
            m_pWriter->bytes.reserve(block.size() + block.size() / 8);
            {
                std::lock_guard lock(m_pWriter->mutex);
                Writer& w = *m_pWriter;
                w.block = block;
                w.busy = true;
            }
            m_pWriter->cv.notify_all();
            return;
        }
        m_bExact = Encode(block, m_strBytes) && m_bExact;
        m_bPlain = m_bPlain && html::plain_text(block);
        if (!Put(m_strBytes))
            Recover(end);
    }
    m_nWritten = m_strText.size();
}

void CPageFile::Recover(size_t end)
{
    m_bFailed = true;
    if (Relocate(m_nError)) {
        m_bExact = Encode(std::string_view(m_strText.data(), end), m_strBytes) && m_bExact;
        m_bFailed = !Put(m_strBytes);
        if (!m_bFailed)
            m_nError = 0;
    }
}

bool CPageFile::Close()
{
    if (!m_pFile)
        return false;
    WriteBlock();
    StopWriter();
    StopFaulters();
    if (HasOwnMapping(m_strText)) {
        // The pages faulted in ahead past the text's end (and its terminator) are given back.
        const uintptr_t page = kSmallPageBytes;
        const uintptr_t from = (uintptr_t(m_strText.data()) + m_strText.size() + 1 + page - 1) & ~(page - 1);
        const uintptr_t to = (uintptr_t(m_strText.data()) + m_strText.capacity()) & ~(page - 1);
        if (to > from)
            ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }
    bool closed = std::fclose(m_pFile) == 0;
    if (!closed && !m_nError)
        m_nError = errno;
    bool ok = closed && !m_bFailed;
    m_pFile = nullptr;
    if (ok) {
        {
            std::lock_guard lock(g_sizes_mutex);
            g_sizes[m_strPath] = m_strText.size();
        }
        auto text = m_bExact ? std::make_shared<std::string>(std::move(m_strText)) : nullptr;
        html::note_own_page(m_strPath, std::move(text), m_bPlain);
    }
    m_strText = {};
    m_strBytes = {};
    m_nWritten = 0;
    return ok;
}

void CPageFile::Abandon()
{
    StopWriter(false);
    StopFaulters();
    if (m_pFile) {
        std::fflush(m_pFile);
        if (::ftruncate(::fileno(m_pFile), 0) != 0)
            m_bFailed = true;
        std::fclose(m_pFile);
    }
    m_pFile = nullptr;
    m_strText = {};
    m_strBytes = {};
    m_nWritten = 0;
}
