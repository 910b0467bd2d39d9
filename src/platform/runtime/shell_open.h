#pragma once
// Handing a document or address to the desktop. It lives with the runtime because a headless run
// records the request instead of starting anything.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Opens a document or address with the desktop's handler ("open" of the shell). In a headless run
// nothing is started: the request is recorded instead. False for an empty target or one that would
// read as an option.
bool shell_open(std::string_view target);
// What headless runs asked to open, oldest first.
std::vector<std::string> shell_open_log();
void clear_shell_open_log();

} // namespace plat
