/*
 * Puts a recording layer between SQLite and its real file layer, then computes from the recording
 * what a disk could hold if power failed at a chosen point. The Cut functions pass each call on to
 * the real layer and log the changes to the tracked files in the active PowerCutDisk. build()
 * replays a prefix of that log, keeping synced content and names apart from those still in flight,
 * and lets the latter survive or vanish. SQLite offers no place for an object in its callbacks, so
 * the layer's state is in statics and one disk can be active at a time. The disk has to exist
 * before the connections it is to watch are opened.
 */
#include "support/power_cut_disk.h"

#include "support/temp_dir.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <unistd.h>

namespace qxvtest {

namespace {

// The disk being recorded to. It is null after stop(), and the hooks then pass calls on without
// logging or failing them.
PowerCutDisk* s_disk = nullptr;
// The layer that was the default before this one. stop() leaves it set, so files still open
// through this layer keep working.
sqlite3_vfs* s_real = nullptr;
sqlite3_vfs s_vfs {};

// The layer's file: the real file's object follows it in the same allocation.
struct CutFile {
    // Has to be the first member: SQLite knows the file only as a sqlite3_file*, and the hooks
    // cast that pointer back to CutFile.
    sqlite3_file base;
    sqlite3_file* real;
    bool tracked;
    std::string name;
};

// Rounds the size up to the strictest alignment, so that the real file's object placed after it is
// aligned. With a size of 56 and an alignment of 16, 71 / 16 * 16 gives 64.
constexpr size_t kCutFileSize = (sizeof(CutFile) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t)
    * alignof(std::max_align_t);

sqlite3_file* Real(sqlite3_file* f)
{
    return reinterpret_cast<CutFile*>(f)->real;
}

int CutClose(sqlite3_file* f)
{
    auto* file = reinterpret_cast<CutFile*>(f);
    int rc = file->real->pMethods ? file->real->pMethods->xClose(file->real) : SQLITE_OK;
    // SQLite frees the memory as raw bytes, so the string inside has to be destroyed here.
    file->~CutFile();
    return rc;
}

int CutRead(sqlite3_file* f, void* buf, int amt, sqlite3_int64 off)
{
    return Real(f)->pMethods->xRead(Real(f), buf, amt, off);
}

int CutWrite(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 off)
{
    auto* file = reinterpret_cast<CutFile*>(f);
    // An injected failure returns before the real write, so it changes neither the file nor the
    // log. The attempt still counts in next_write().
    if (file->tracked && s_disk)
        if (int fail = s_disk->next_write(); fail != SQLITE_OK)
            return fail;
    int rc = file->real->pMethods->xWrite(file->real, buf, amt, off);
    // Logged only once the real write has succeeded, with a copy of the bytes because the buffer
    // belongs to SQLite.
    if (rc == SQLITE_OK && file->tracked && s_disk)
        s_disk->record({ PowerCutDisk::Op::Write, file->name, off, std::string(static_cast<const char*>(buf), size_t(amt)) });
    return rc;
}

int CutTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    auto* file = reinterpret_cast<CutFile*>(f);
    int rc = file->real->pMethods->xTruncate(file->real, size);
    // A Truncate op carries the new file size in the field where a Write has its offset.
    if (rc == SQLITE_OK && file->tracked && s_disk)
        s_disk->record({ PowerCutDisk::Op::Truncate, file->name, size, {} });
    return rc;
}

int CutSync(sqlite3_file* f, int flags)
{
    auto* file = reinterpret_cast<CutFile*>(f);
    int rc = file->real->pMethods->xSync(file->real, flags);
    if (rc == SQLITE_OK && file->tracked && s_disk)
        s_disk->record({ PowerCutDisk::Op::Sync, file->name, 0, {} });
    return rc;
}

// The calls from here to CutUnfetch are forwarded unlogged: build() models only writes,
// truncations, syncs and changes of name.
int CutFileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int CutLock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int CutUnlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CutCheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int CutFileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int CutSectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int CutDeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int CutShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int CutShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void CutShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int CutShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }
int CutFetch(sqlite3_file* f, sqlite3_int64 off, int amt, void** out) { return Real(f)->pMethods->xFetch(Real(f), off, amt, out); }
int CutUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), off, p); }

// Version 3 tells SQLite that the shared-memory and fetch entries are present; WAL mode normally
// needs the former.
const sqlite3_io_methods kCutMethods = { 3, CutClose, CutRead, CutWrite, CutTruncate, CutSync, CutFileSize, CutLock,
    CutUnlock, CutCheckReservedLock, CutFileControl, CutSectorSize, CutDeviceCharacteristics, CutShmMap, CutShmLock,
    CutShmBarrier, CutShmUnmap, CutFetch, CutUnfetch };

int CutOpen(sqlite3_vfs*, sqlite3_filename path, sqlite3_file* f, int flags, int* outFlags)
{
    // SQLite hands over raw memory of szOsFile bytes, so the CutFile, with its string, has to be
    // constructed in place.
    auto* file = new (f) CutFile {};
    // SQLite calls xClose on any file whose pMethods is set, even after a failed open. It stays
    // null until the open has succeeded, since the failure path destroys the object itself.
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kCutFileSize);
    // Temporary files and other kinds are not tracked. The null tests come before tracks(), which
    // builds a string from the path and fills in the name.
    file->tracked = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) && path && s_disk
        && s_disk->tracks(path, &file->name);
    // Has to be asked before xOpen, which may create the file. Only a file that was absent gets a
    // Create op.
    bool existed = path && ::access(path, F_OK) == 0;
    int rc = s_real->xOpen(s_real, path, file->real, flags, outFlags);
    if (rc != SQLITE_OK || !file->real->pMethods) {
        file->~CutFile();
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    if (file->tracked && !existed)
        s_disk->record({ PowerCutDisk::Op::Create, file->name, 0, {} });
    file->base.pMethods = &kCutMethods;
    return SQLITE_OK;
}

// SQLite's layer for POSIX syncs a folder by opening it (through this call, which it lets a caller
// replace) and syncing what it opened: each such open is a sync of the folder.
sqlite3_syscall_ptr s_openDirectory = nullptr;

int CutOpenDirectory(const char* path, int* fd)
{
    int rc = reinterpret_cast<int (*)(const char*, int*)>(s_openDirectory)(path, fd);
    std::string name;
    // The path passed in is that of a file whose folder is to be opened, so tracks() can tell
    // whether the sync concerns this database.
    if (rc == SQLITE_OK && s_disk && s_disk->tracks(path, &name))
        s_disk->record({ PowerCutDisk::Op::FolderSync, {}, 0, {} });
    return rc;
}

int CutDelete(sqlite3_vfs*, const char* path, int syncDir)
{
    int rc = s_real->xDelete(s_real, path, syncDir);
    std::string name;
    // Deleting a file that is not there returns an error code from the real layer, so it leaves no
    // Remove op.
    if (rc == SQLITE_OK && s_disk && s_disk->tracks(path, &name))
        s_disk->record({ PowerCutDisk::Op::Remove, name, 0, {} });
    return rc;
}

int CutAccess(sqlite3_vfs*, const char* path, int flags, int* out) { return s_real->xAccess(s_real, path, flags, out); }
int CutFullPathname(sqlite3_vfs*, const char* path, int n, char* out) { return s_real->xFullPathname(s_real, path, n, out); }
void* CutDlOpen(sqlite3_vfs*, const char* path) { return s_real->xDlOpen(s_real, path); }
void CutDlError(sqlite3_vfs*, int n, char* out) { s_real->xDlError(s_real, n, out); }
void (*CutDlSym(sqlite3_vfs*, void* lib, const char* sym))(void) { return s_real->xDlSym(s_real, lib, sym); }
void CutDlClose(sqlite3_vfs*, void* lib) { s_real->xDlClose(s_real, lib); }
int CutRandomness(sqlite3_vfs*, int n, char* out) { return s_real->xRandomness(s_real, n, out); }
int CutSleep(sqlite3_vfs*, int us) { return s_real->xSleep(s_real, us); }
int CutCurrentTime(sqlite3_vfs*, double* out) { return s_real->xCurrentTime(s_real, out); }
int CutGetLastError(sqlite3_vfs*, int n, char* out) { return s_real->xGetLastError(s_real, n, out); }
int CutCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return s_real->xCurrentTimeInt64(s_real, out); }

constexpr int64_t kSector = 512;

// Writes `bytes` at `offset` of `content`; space the file gains before the offset holds garbage.
void Put(std::string& content, int64_t offset, std::string_view bytes, std::mt19937& rng)
{
    size_t at = size_t(offset);
    // A write at 1024 into 600 bytes first adds 424 bytes from the generator, then the data. A
    // write inside the content only overwrites.
    while (content.size() < at)
        content.push_back(char(rng()));
    if (content.size() < at + bytes.size())
        content.resize(at + bytes.size());
    std::memcpy(content.data() + at, bytes.data(), bytes.size());
}

} // namespace

// Takes the files already present as the durable starting state, then makes the recording layer
// SQLite's default. The folder is made canonical because tracks() compares path text, and SQLite
// passes full paths.
PowerCutDisk::PowerCutDisk(const std::string& folder, const std::string& name)
    : m_folder(std::filesystem::canonical(folder).string())
    , m_name(name)
{
    if (s_disk)
        throw std::logic_error("one PowerCutDisk at a time");
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        std::string file = entry.path().filename().string();
        // The prefix match takes in the database with its -wal and -journal companions. The -shm
        // file is left out: it is only an index that SQLite can rebuild from the WAL.
        if (entry.is_regular_file() && file.rfind(name, 0) == 0 && !file.ends_with("-shm"))
            m_start[file] = read_bytes(entry.path().string());
    }
    // Has to come before the registration below; afterwards the default would be this layer, and
    // it would forward calls to itself.
    s_real = sqlite3_vfs_find(nullptr);
    s_vfs = sqlite3_vfs {};
    // Version 2 includes xCurrentTimeInt64 but not the system call table of version 3, so folder
    // syncs are hooked on the real layer instead.
    s_vfs.iVersion = 2;
    // SQLite allocates this much per open file: the CutFile, then the room the real layer asks
    // for.
    s_vfs.szOsFile = int(kCutFileSize) + s_real->szOsFile;
    s_vfs.mxPathname = s_real->mxPathname;
    s_vfs.zName = "qxv-power-cut";
    s_vfs.xOpen = CutOpen;
    s_vfs.xDelete = CutDelete;
    s_vfs.xAccess = CutAccess;
    s_vfs.xFullPathname = CutFullPathname;
    s_vfs.xDlOpen = CutDlOpen;
    s_vfs.xDlError = CutDlError;
    s_vfs.xDlSym = CutDlSym;
    s_vfs.xDlClose = CutDlClose;
    s_vfs.xRandomness = CutRandomness;
    s_vfs.xSleep = CutSleep;
    s_vfs.xCurrentTime = CutCurrentTime;
    s_vfs.xGetLastError = CutGetLastError;
    s_vfs.xCurrentTimeInt64 = CutCurrentTimeInt64;
    s_disk = this;
    // The 1 makes this the default, so connections that name no VFS go through it.
    sqlite3_vfs_register(&s_vfs, 1);
    if (s_real->iVersion >= 3 && s_real->xGetSystemCall && s_real->xSetSystemCall) {
        s_openDirectory = s_real->xGetSystemCall(s_real, "openDirectory");
        if (!s_openDirectory
            || s_real->xSetSystemCall(s_real, "openDirectory", reinterpret_cast<sqlite3_syscall_ptr>(CutOpenDirectory))
                != SQLITE_OK)
            throw std::logic_error("SQLite's file layer does not let its folder syncs be seen");
    }
}

PowerCutDisk::~PowerCutDisk()
{
    stop();
}

// Takes the layer out of SQLite and restores the folder call. Repeated calls return at once, so
// the destructor can follow an explicit stop(). The log stays, and after_cut() can still be used.
void PowerCutDisk::stop()
{
    if (s_disk != this)
        return;
    sqlite3_vfs_unregister(&s_vfs);
    if (s_openDirectory)
        s_real->xSetSystemCall(s_real, "openDirectory", s_openDirectory);
    s_openDirectory = nullptr;
    s_disk = nullptr;
}

bool PowerCutDisk::tracks(const char* path, std::string* name) const
{
    std::string p = path;
    std::string prefix = m_folder + "/" + m_name;
    // With folder /t/a and name x.db, the path /t/a/x.db-wal is tracked under the name x.db-wal.
    // The path must not be null.
    if (p.rfind(prefix, 0) != 0 || p.ends_with("-shm"))
        return false;
    *name = p.substr(m_folder.size() + 1);
    return true;
}

void PowerCutDisk::record(Op op)
{
    std::lock_guard lock(m_mutex);
    m_ops.push_back(std::move(op));
}

void PowerCutDisk::mark()
{
    record({ Op::Mark, {}, 0, {} });
}

std::vector<PowerCutDisk::Op> PowerCutDisk::ops() const
{
    // Returns a copy made under the lock, so the caller can walk it while recording goes on.
    std::lock_guard lock(m_mutex);
    return m_ops;
}

void PowerCutDisk::input()
{
    record({ Op::Input, {}, 0, {} });
}

// Numbers count tracked write attempts over the disk's whole life, not from this call. With first
// 5, write 5 fails, and so do all later ones if persistent; a negative first turns failures off.
void PowerCutDisk::fail_writes(int64_t first, int rc, bool persistent)
{
    std::lock_guard lock(m_mutex);
    m_failFrom = first;
    m_failCode = rc;
    m_failPersistent = persistent;
}

int64_t PowerCutDisk::writes() const
{
    std::lock_guard lock(m_mutex);
    return m_writes;
}

int PowerCutDisk::next_write()
{
    std::lock_guard lock(m_mutex);
    // Takes the number before counting up, so failed attempts use up numbers too.
    int64_t n = m_writes++;
    if (m_failFrom >= 0 && (n == m_failFrom || (m_failPersistent && n > m_failFrom)))
        return m_failCode;
    return SQLITE_OK;
}

std::map<std::string, std::string> PowerCutDisk::after_cut(size_t cut, std::mt19937& rng) const
{
    // Each call draws further from rng, so repeated calls with the same cut can give different
    // outcomes.
    return build(cut, &rng);
}

std::map<std::string, std::string> PowerCutDisk::after_cut_losing_all(size_t cut) const
{
    return build(cut, nullptr);
}

// Without `rng`, everything not synced is lost (and garbage is zeros).
std::map<std::string, std::string> PowerCutDisk::build(size_t cut, std::mt19937* rng) const
{
    std::lock_guard lock(m_mutex);
    std::mt19937 zeros(0);
    // Without a generator each draw is 0, which below means that a name keeps its synced state and
    // a pending op is lost.
    auto draw = [&](unsigned n) { return rng ? unsigned((*rng)() % n) : 0u; };
    // One file the folder names: its content on the disk, and its writes since its last sync.
    struct File {
        std::string durable;
        std::vector<const Op*> pending;
    };
    // Owns every file ever seen, including removed ones, because synced may still point to a file
    // that now has dropped. The unique_ptr keeps those addresses fixed while the vector grows.
    std::vector<std::unique_ptr<File>> all;
    // What each name is now, and what it was at the folder's last sync (null: no file).
    std::map<std::string, File*> now, synced;
    for (auto& [name, bytes] : m_start) {
        all.push_back(std::make_unique<File>());
        all.back()->durable = bytes;
        now[name] = synced[name] = all.back().get();
    }
    auto put = [&](std::string& content, int64_t offset, std::string_view bytes) {
        Put(content, offset, bytes, rng ? *rng : zeros);
    };
    // The first cut ops happened before the power failed; a cut beyond the end of the log takes
    // them all.
    for (size_t i = 0; i < cut && i < m_ops.size(); ++i) {
        const Op& op = m_ops[i];
        switch (op.kind) {
        case Op::Write:
        case Op::Truncate:
            // A name without a file yields null here, and the op is ignored.
            if (File* file = now[op.file])
                file->pending.push_back(&op);
            break;
        case Op::Sync:
            if (File* file = now[op.file]) {
                // A sync applies the pending ops in log order, which matters when a truncation
                // lies between writes. It settles this file's content but not its name.
                for (const Op* p : file->pending) {
                    if (p->kind == Op::Write)
                        put(file->durable, p->offset, p->data);
                    else
                        file->durable.resize(size_t(p->offset));
                }
                file->pending.clear();
            }
            break;
        case Op::Create:
            // A name created again gets a new File, so the content of the old one can still come
            // back if the folder was not synced.
            all.push_back(std::make_unique<File>());
            now[op.file] = all.back().get();
            break;
        case Op::Remove:
            // The entry stays with a null pointer, so the comparison with synced further down can
            // see the removal.
            now[op.file] = nullptr;
            break;
        case Op::FolderSync:
            // Makes creations and removals so far durable, but not the content of the files.
            synced = now;
            break;
        case Op::Mark:
        case Op::Input:
            break;
        }
    }
    std::map<std::string, std::string> out;
    std::map<std::string, File*> names = synced;
    // Each name changed since the last folder sync is decided separately: a new file may be
    // missing and a removed one may be back.
    for (auto& [name, file] : now)
        if (names[name] != file && draw(2) == 1)
            names[name] = file;
    for (auto& [name, file] : names) {
        if (!file)
            continue;
        std::string content = file->durable;
        for (const Op* p : file->pending) {
            // Each unsynced op gets its own fate, so a later write can survive while an earlier
            // one is lost. A write is dropped (0), whole (1) or torn (2); a truncation is dropped
            // on 0 and applied otherwise.
            unsigned fate = draw(3);
            if (p->kind == Op::Truncate) {
                if (fate != 0)
                    content.resize(size_t(p->offset));
            } else if (fate == 1) {
                put(content, p->offset, p->data);
            } else if (fate == 2) {
                // Torn: each sector of the write reached the disk or not.
                int64_t end = p->offset + int64_t(p->data.size());
                // Cuts at sector boundaries of the file, not of the write: 100 bytes at offset
                // 1000 become 1000 to 1024 and 1024 to 1100, each kept or lost on its own.
                for (int64_t at = p->offset; at < end;) {
                    int64_t next = std::min(end, (at / kSector + 1) * kSector);
                    if (draw(2) == 1)
                        put(content, at, std::string_view(p->data).substr(size_t(at - p->offset), size_t(next - at)));
                    at = next;
                }
            }
        }
        out[name] = std::move(content);
    }
    return out;
}

// Counts the marks that have a Sync after them before the cut. For Mark, Sync, Mark, a cut of 3
// gives 1 and a cut of 1 gives 0. A Sync of any tracked file counts; a FolderSync does not.
int PowerCutDisk::durable_marks(size_t cut) const
{
    std::lock_guard lock(m_mutex);
    int marks = 0, durable = 0;
    for (size_t i = 0; i < cut && i < m_ops.size(); ++i) {
        if (m_ops[i].kind == Op::Mark)
            ++marks;
        else if (m_ops[i].kind == Op::Sync)
            durable = marks;
    }
    return durable;
}

} // namespace qxvtest
