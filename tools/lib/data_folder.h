#pragma once
// The content generator: a complete program folder (catalogue, question packs, shared picture
// packs, template database, lesson videos, static pages, style sheets and pictures) written from
// the question tables and our own drawings. Every part is deterministic: the same input gives the
// same bytes.
#include "core/QuestionNumbers.h"
#include "lib/catalogue_writer.h"
#include "lib/editor_screen.h"
#include "lib/pack_writer.h"
#include "lib/picture_writer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct CQuestionScript;

namespace tool {

constexpr int kPaperCount = 3;
constexpr int kPaperSize = 40;

// What the catalogue and the packs need to know of one question. table_question fills it in from
// the question tables; placeholder_question stands in for a number without a table.
struct QuestionBrief {
    int number { 0 };
    bool scripted { false };
    int frames { 0 };               // frames of the pack, the closing frame included
    std::vector<std::string> steps; // the main path in plain words, one entry a step
    const CQuestionScript* script { nullptr }; // the table, when the question has one
};

using QuestionSource = std::function<QuestionBrief(int number)>;

// Scripted questions with a placeholder requirement, templates with their own text and 3 frames.
QuestionBrief placeholder_question(int number);
// A question of the program's tables (frames, main path, table), else placeholder_question.
QuestionBrief table_question(int number);

// The catalogue: one subject, its chapters and knowledge points, a question line for every number,
// the lesson videos and three papers of 40 scripted questions each.
Catalogue sample_catalogue(const QuestionSource& questions);
// The lesson clips the catalogue lists, with their titles and lengths.
struct LessonClip {
    std::string file; // in dat/video
    std::string title;
    int seconds { 0 };
    const char* pattern; // the test source's picture
};
const std::vector<LessonClip>& lesson_clips();

// A file of the folder: its path under the root ('/'-separated, UTF-8) and its bytes.
struct DataFile {
    std::string path;
    std::string bytes;
};

// pf_blue pages and style sheets (GBK where they hold text).
std::vector<DataFile> static_pages();
// Pictures under pf_blue/img (named relative to pf_blue/img).
std::vector<PictureJob> page_picture_jobs();
// The shared packs' pictures: share.dat and help.dat.
std::vector<PictureJob> share_picture_jobs();
std::vector<PictureJob> help_picture_jobs();
// A template question's pack, from its pictures (already encoded, named as in its frame script).
std::vector<EditorScreen> template_screens(const QuestionBrief& question);
std::vector<PictureJob> template_frame_jobs(const QuestionBrief& question);
std::vector<PackEntry> template_pack(const QuestionBrief& question, std::vector<EncodedPicture> frames);
// A scripted question's pack from its table: frame pictures with the targets and the controls'
// backgrounds, the frame script with focus outlines and one hint line per method, and slide.scr.
std::vector<EditorScreen> scripted_screens(const QuestionBrief& question);
std::vector<PictureJob> scripted_frame_jobs(const QuestionBrief& question);
std::vector<PackEntry> scripted_pack(const QuestionBrief& question, std::vector<EncodedPicture> frames);
// A scripted question whose table is not written yet: two frames shared by all such questions.
std::vector<EditorScreen> pending_screens();
std::vector<PictureJob> pending_frame_jobs();
std::vector<PackEntry> pending_pack(const QuestionBrief& question, const std::vector<EncodedPicture>& frames);
// The editor screens a question's frame pictures show, frame 1 first (what the three above paint).
std::vector<EditorScreen> question_screens(const QuestionBrief& question);

struct DataOptions {
    int threads { 0 };              // 0: one per core
    bool videos { true };           // encode the lesson clips (needs gst-launch-1.0)
    QuestionSource questions;       // null: table_question
    std::function<void(const std::string&)> log; // progress and warnings
};

struct DataResult {
    bool ok { false };
    std::string error;
    std::vector<std::string> warnings;
    int files_written { 0 };   // files whose bytes changed
    int files_unchanged { 0 }; // files already holding the same bytes
};

// Writes the folder under root (created when missing). Files of earlier runs are replaced only when
// their bytes differ; files the generator does not make (the learner's database, state files) stay.
DataResult make_data_folder(const std::string& root, const DataOptions& options = {});

// Writes bytes unless the file already holds them; false on a write failure.
bool write_if_changed(const std::string& path, std::string_view bytes, bool* changed = nullptr);

} // namespace tool
