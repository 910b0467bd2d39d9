#pragma once
// Writes that stay inside the folder they are meant for. A symbolic link planted at a name the
// program writes (or at a folder it makes) would lead the write to whatever file the link names:
// none of these follows one. plat::write_file, append_file and copy_file (files.h) never follow a
// link at their last component either: they fail with errno ELOOP instead.
#include <cstdio>
#include <string>

namespace plat {

// Makes the folders of `relative` under `root` (which must exist), like mkdir -p, where none of
// them may be a symbolic link. False (errno ELOOP for a link, ENOTDIR for a file, EINVAL for
// "." or "..") when one of them cannot be had.
bool make_folders_within(const std::string& root, const std::string& relative);

// The file at `path` opened for writing from its start ("wb"), never through a symbolic link at
// its last component (null with errno ELOOP then). The caller closes it.
std::FILE* open_for_writing(const std::string& path);

} // namespace plat
