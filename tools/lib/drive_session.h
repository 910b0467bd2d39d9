#pragma once
// varnok-drive: one question run headless on the program's own code, on the virtual clock.
//
//   varnok-drive --root DIR --dump-script N
//   varnok-drive --root DIR --question N [--exam] [--autohelp] [--demo] [--actions FILE|-]
//                [--screenshots DIR]
//
// The run loads the catalogue and the study states of DIR, creates question N with a window of its
// own as the owner (frames at (0, 2)), starts it, then carries out the actions (drive_actions.h) or,
// with --demo, the question's demonstration, and prints one line per event in the order they
// happen:
//   frame N          the frame on screen changed
//   method F M       method M of frame F was recorded
//   status S         the question's status changed (questions with a catalogue record)
//   post NAME W L    the question or the demonstration posted NAME to the owner
//   box "TEXT"       a message box was shown (and answered)
//   popup ID         a popup menu (resource ID, 0 when it is none of the program's) opened
//   finish           the finish box showed
//   end frame=N status=S
// Exit status: 0 when everything ran, 1 when an action could not be carried out (no popup to
// choose from, a demonstration that does not end), 2 for bad arguments or an unreadable action
// line, 3 when the question cannot be created or has no frames.
#include <iosfwd>
#include <string>
#include <vector>

namespace tool {

inline constexpr int kDriveOk = 0;
inline constexpr int kDriveFailed = 1;
inline constexpr int kDriveBadArguments = 2;
inline constexpr int kDriveNoQuestion = 3;

struct DriveArgs {
    std::string root;
    int question { 0 };
    bool dump_script { false };
    bool exam { false };
    bool autohelp { false };
    bool demo { false };
    std::string actions;     // a file, "-" for standard input, empty for none
    std::string screenshots; // a folder for one PNG after each action and one at the end
};

// False with a reason for arguments that do not make a run.
bool parse_drive_args(const std::vector<std::string>& args, DriveArgs& out, std::string& error);

// Runs with the parsed arguments; `in` is read for "--actions -".
int run_drive(const DriveArgs& args, std::ostream& out, std::ostream& err, std::istream& in);

// The whole program: arguments (without the program name) to exit status.
int drive_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in);

} // namespace tool
