#pragma once
// A file system layer for SQLite, over the real one, that records what the database engine does to
// the files of one database (the file, its write-ahead log, its rollback journal): every write,
// truncation, sync, creation and removal, and every sync of their folder, in order. From that record
// it builds what a disk holds after a power cut at any point of it: what a sync put on the disk is
// there, and each write made since its file's last sync is there, missing, or torn (any of its
// sectors written, the others not), in any mix; a file created or removed since the folder's last
// sync may be there or not; space a file gained before its data arrived holds garbage, and the shared
// memory file is gone. It can also make a write fail, as a full disk or a failing one does.
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace qxvtest {

class PowerCutDisk {
public:
    struct Op {
        enum Kind { Write, Truncate, Sync, Create, Remove, FolderSync, Mark, Input } kind;
        std::string file;     // the file's name in the folder
        int64_t offset { 0 }; // Write: where; Truncate: the new size
        std::string data;     // Write: the bytes
    };

    // Records the files of `folder` whose names begin with `name` (their contents now are where the
    // record starts), through a layer that SQLite uses by default for connections opened while this
    // object lives. One at a time.
    PowerCutDisk(const std::string& folder, const std::string& name);
    ~PowerCutDisk();
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    // Ends the recording: connections opened from now on use SQLite's own layer.
    void stop();
    // Notes a point of the session (a commit) in the record.
    void mark();
    // Notes that the learner's next input is taken here.
    void input();
    std::vector<Op> ops() const;

    // The files (name to bytes) after a power cut right before op `cut` (ops().size(): after the
    // whole record); the fate of each unsynced write and folder change is drawn from `rng`.
    std::map<std::string, std::string> after_cut(size_t cut, std::mt19937& rng) const;
    // The same cut where everything not yet synced is lost.
    std::map<std::string, std::string> after_cut_losing_all(size_t cut) const;
    // The marks before the last sync before op `cut`: the points the disk must keep.
    int durable_marks(size_t cut) const;

    // From the `first`-th write on (counted from 0 over the recorded files), writes fail with the
    // SQLite result `rc` (SQLITE_FULL, SQLITE_IOERR_WRITE): only that one, or every later one too.
    void fail_writes(int64_t first, int rc, bool persistent);
    // The writes asked of the recorded files so far, failed ones included.
    int64_t writes() const;
    // Called by the layer: the result for the next write (SQLITE_OK to do it).
    int next_write();

    // Called by the layer.
    bool tracks(const char* path, std::string* name) const;
    void record(Op op);

private:
    std::string m_folder;
    std::string m_name;
    std::map<std::string, std::string> m_start;
    mutable std::mutex m_mutex;
    std::vector<Op> m_ops;
    int64_t m_writes { 0 };
    int64_t m_failFrom { -1 };
    int m_failCode { 0 };
    bool m_failPersistent { false };

    std::map<std::string, std::string> build(size_t cut, std::mt19937* rng) const;
};

} // namespace qxvtest
