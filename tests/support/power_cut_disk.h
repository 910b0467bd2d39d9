#pragma once
// A file system layer for SQLite, over the real one, that records what the database engine does to
// the files of one database (the file, its write-ahead log, its rollback journal): every write,
// truncation, sync and removal, in order. From that record it builds what a disk holds after a power
// cut at any point of it: what a sync put on the disk is there, and each write made since its file's
// last sync is there, missing, or torn (only its beginning written), in any mix; space a file gained
// before its data arrived holds garbage, and the shared memory file is gone.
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
        enum Kind { Write, Truncate, Sync, Remove, Mark } kind;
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
    std::vector<Op> ops() const;

    // The files (name to bytes) after a power cut right before op `cut` (ops().size(): after the
    // whole record); the fate of each unsynced write is drawn from `rng`.
    std::map<std::string, std::string> after_cut(size_t cut, std::mt19937& rng) const;
    // The marks before the last sync before op `cut`: the points the disk must keep.
    int durable_marks(size_t cut) const;

    // Called by the layer.
    bool tracks(const char* path, std::string* name) const;
    void record(Op op);

private:
    std::string m_folder;
    std::string m_name;
    std::map<std::string, std::string> m_start;
    mutable std::mutex m_mutex;
    std::vector<Op> m_ops;
};

} // namespace qxvtest
