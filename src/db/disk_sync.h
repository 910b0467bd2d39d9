#pragma once
// How commits reach the disk. The learner's database keeps a write-ahead log while a run has it
// open: a commit appends its pages to the log without waiting on the disk, and sync_to_disk(), run
// where nobody waits on it, puts the log on the disk, copies it into the file (a checkpoint) and
// starts it over, so that the next commit waits on nothing either. A killed process keeps every
// commit; a power cut can cost the commits since the last sync_to_disk(), never the file. A
// connection that cannot keep the log (a read-only file or folder) stays with the rollback journal,
// whose commits wait for the disk.
#include "db/connection.h"

namespace db {

// Switches the connection to the write-ahead log with commits that do not wait on the disk. False
// when the file cannot keep one; the connection then keeps its rollback journal and full syncs.
bool use_write_ahead_log(Connection& connection);
// True while the connection keeps the log.
bool uses_write_ahead_log(Connection& connection);
// Puts every commit made so far on the disk. True when that was done or nothing was left to do.
// The log starts over for the next commit when the disk has room for it.
bool sync_to_disk(Connection& connection);

namespace detail {
// Closing: the last sync, and the file back to its rollback journal so that it stands alone (a
// copy of the file alone is the database, and a folder that turns read-only can still open it).
void leave_write_ahead_log(Connection& connection);
} // namespace detail

} // namespace db
