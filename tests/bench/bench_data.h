#pragma once
// The generated program folder the shell, list and memory benchmarks run on (and write into): made
// once per benchmark process (without the lesson videos) and removed at its end.
#include "support/data_folder.h"

#include <string>

namespace bench {

inline const std::string& ProgramFolder() { return qxvtest::generated_folder(false).dir.path(); }

} // namespace bench
