#pragma once
// Where the program is: its folder, its page folder, and the learner's database when it is open.
// The rooms under Globals read these; Globals.h hands them on to everyone above. The variables are
// defined in Globals.cpp with every other program-wide variable, so their construction order is
// fixed.
#include <string>
#include <string_view>

namespace db {
class Connection;
}

extern db::Connection* g_pConnection; // null when the learner's database could not be opened
extern std::string g_strAppDir;       // the program folder, no trailing separator
extern std::string g_strPageStyle;    // "pf_blue"

class ProgramPlaces {
public:
    ProgramPlaces() = delete;

    // <program folder>/<page folder>/<name>.
    static std::string PageFilePath(std::string_view name);
    // <program folder>/<relative>.
    static std::string AppFilePath(std::string_view relative);
};
