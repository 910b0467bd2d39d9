#pragma once
// The console test driver of the in-memory source: "memfile foo.bar [Kbytes per sec]" reads the
// file into memory, serves it through a CMemReader (paced when a rate is given), plays it to its end
// and returns the exit code. Messages go to `out`.
#include "media/player.h"

#include <cstdio>

int MemFileMain(int argc, const char* const* argv, FILE* out = stdout, const media::OpenOptions& options = {});
