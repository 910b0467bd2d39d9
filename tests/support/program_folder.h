#pragma once
// What a test puts into a program folder and reads back from it: solid pictures, the subject's
// picture store, question packs of plain frames, the learner's database, the message boxes shown,
// and the stage questions open on (program folder, current subject, owner window).
#include "platform/base/color.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "support/test_window.h"

#include <functional>
#include <string>
#include <vector>

class CFrameMgr;
class CKM;
class CTM;

namespace qxvtest {

class TempDir;

// Points the program folder (g_strAppDir) at dir and makes its page folder and dat/tmdb.
void enter_program_folder(const TempDir& dir);

// What questions open on: dir as the program folder, no message box shown yet, subject (number 1)
// as the current subject, and owner shown as the window that owns the questions.
void enter_question_stage(const TempDir& dir, CKM& subject, plat::Window& owner);
// Takes it down once the question is closed: the owner goes, what it left is run, and the current
// subject, question records and classes, the learner's database and the program folder are cleared.
void leave_question_stage(plat::Window& owner, plat::Driver& drv);

// A question record of the subject, appended to the program's question list.
CTM* add_question_record(CKM& subject, int nID, int nKmId = 1);
// Deletes every record of the question list.
void free_question_records();
// Deletes the question (when there is one) and clears the current question and frame.
void close_question(CFrameMgr* q);

// A JPEG picture of one colour.
std::string solid_jpeg(int w, int h, plat::ColorRef color, int quality = 90);
// The same, encoded once per test program for each size, colour and quality.
const std::string& cached_solid_jpeg(int w, int h, plat::ColorRef color, int quality = 90);

// Adds a picture to the subject's picture store under its lower-case name.
void add_stored_picture(CKM& subject, const std::string& name, const std::string& bytes);

// A question pack of plain frames: frame k (from 1) shows picture(k) as its background and has
// lines[k-1] hint lines, line m reading line_text(m). Keys in `extra` come first in the frame
// script, so they win over the generated ones; the demonstration script is left out when empty.
struct FramePack {
    int frames { 0 };
    std::vector<int> lines;
    std::function<std::string(int)> picture;
    std::function<std::string(int)> line_text = [](int m) { return "方法" + std::to_string(m); };
    std::string extra;
    std::string slide;
};
// Writes the pack (frame script stored GBK) to path; true when written.
bool write_frame_pack(const std::string& path, const FramePack& pack);

// Makes the template database in the program folder (g_strAppDir) and opens the learner's
// database from it; true when open.
bool open_learner_database();
// The first column of the first row of a query on the learner's database, or 0.
int count_of(const std::string& sql);

// The lines of a text file the program writes (GBK, each line ended by CR LF), in UTF-8.
std::vector<std::string> gbk_lines(const std::string& bytes);

// The texts of the message boxes shown so far, in order.
std::vector<std::string> message_box_texts();

} // namespace qxvtest
