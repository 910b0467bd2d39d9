#pragma once
// How commits reach the disk. A commit normally returns once its rows are on the disk. While the
// sync is deferred, a commit returns as soon as the system holds its pages: the file stays whole
// and keeps every committed row when the process is killed at any moment, but a power cut before
// the next sync_to_disk() may cost the file. For a few short writes that the learner would
// otherwise wait on, followed soon by sync_to_disk().
#include "db/connection.h"

namespace db {

// Starts or ends the deferral; ending it restores the connection's own level. Closing the
// connection ends it and syncs.
void set_disk_sync_deferred(Connection& connection, bool deferred);
// Puts everything committed while deferred on the disk. True when that was done or nothing was
// left to do.
bool sync_to_disk(Connection& connection);

} // namespace db
