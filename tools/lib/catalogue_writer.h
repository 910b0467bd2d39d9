#pragma once
// The catalogue file dat/tmdb/0000.dat: GBK lines of "<name:value>" tags, one record per line. The
// writer puts records in the order the loader needs them (the subject first, chapters before their
// knowledge points, knowledge points before their questions, questions before the paper entries
// that name them, video lines after the subject) and refuses what the loader would misread.
#include <string>
#include <vector>

namespace tool {

struct CatalogueChapter {
    int id { 0 };
    std::string name;
};

struct CataloguePoint {
    int chapter { 0 };
    int id { 0 };
    int require { 1 };
    std::string desc;
};

struct CatalogueQuestion {
    int number { 0 };
    int chapter { 0 };
    int point { 0 };
    int diff { 1 };
    int jifen { 1 };
    std::string point_desc;  // zsddesc
    std::string requirement; // tmdesc; may hold "<BR>" line breaks
};

struct CatalogueVideo {
    int chapter { 0 };
    std::string file; // a file of dat/video
    int length { 0 }; // seconds
    int jifen { 1 };
    std::string desc;
};

struct CataloguePaperEntry {
    int paper { 0 };
    int index { 0 }; // 1-based position in the paper
    int number { 0 };
};

struct Catalogue {
    int subject_id { 1 };
    std::string subject_name;
    int version { 0 };
    std::vector<CatalogueChapter> chapters;
    std::vector<CataloguePoint> points;
    std::vector<CatalogueQuestion> questions;
    std::vector<CatalogueVideo> videos;
    std::vector<CataloguePaperEntry> paper_entries;
};

// The file's bytes (GBK, CR LF). Throws std::invalid_argument naming the first problem: a text
// holding '<' or '>' (the requirement may hold "<BR>"), a line longer than the loader reads, a
// point or question naming a missing chapter or point, a paper entry naming a missing question.
std::string write_catalogue(const Catalogue& catalogue);

} // namespace tool
