#pragma once
// Program folders made by the content generator for tests: one shared by the whole test run, and a
// test program's own (made once on first use, removed at exit).
#include "lib/data_folder.h"
#include "support/temp_dir.h"

#include <string>

namespace qxvtest {

// True when gst-launch-1.0 can be found on PATH (the lesson clips need it).
bool have_gst_launch();

struct GeneratedFolder {
    TempDir dir { "qxv-data" };
    tool::DataResult result;
};

// This test program's own folder. With clips, the lesson videos are encoded when the encoder is
// there; each kind is made once.
const GeneratedFolder& generated_folder(bool clips = true);

// The folder the test run made once for every test program (QXV_SHARED_DATA names it under CTest),
// else this program's own one without clips. Tests only read it: a test that changes a program
// folder works on a copy of what it needs.
const std::string& shared_folder();

} // namespace qxvtest
