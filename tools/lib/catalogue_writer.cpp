#include "lib/catalogue_writer.h"

#include "lib/gbk_text.h"
#include "platform/base/codepage.h"

#include <set>
#include <stdexcept>
#include <utility>

namespace tool {

namespace {

// The loader reads at most 1022 bytes a line, its line end (one byte in a text-mode read) included.
constexpr size_t kMaxLineBytes = 1021;

std::string plain(const std::string& utf8, const char* what)
{
    if (utf8.find_first_of("<>\r\n") != std::string::npos)
        throw std::invalid_argument(std::string(what) + " holds '<', '>' or a line break: " + utf8);
    return strict_gbk(utf8, what);
}

// The requirement is the line's last tag (its value runs to the line's last '>'), so it may hold
// "<BR>"; any other tag-like text could be taken for a tag of the line.
std::string requirement(const std::string& utf8)
{
    std::string rest = utf8;
    for (size_t at; (at = rest.find("<BR>")) != std::string::npos;)
        rest.replace(at, 4, " ");
    plain(rest, "requirement");
    return strict_gbk(utf8, "requirement");
}

std::string tag(const char* name, const std::string& gbk_value)
{
    return std::string("<") + name + ":" + gbk_value + ">";
}

std::string tag(const char* name, int value)
{
    return tag(name, std::to_string(value));
}

void line(std::string& out, const std::string& text)
{
    if (text.size() > kMaxLineBytes)
        throw std::invalid_argument("catalogue line too long: " + plat::gbk_to_utf8(text.substr(0, 60)));
    out += text;
    out += "\r\n";
}

} // namespace

std::string write_catalogue(const Catalogue& c)
{
    std::string out;
    line(out, tag("type", "km") + tag("id", c.subject_id) + tag("name", plain(c.subject_name, "subject name"))
            + tag("version", c.version));

    std::set<int> chapters;
    for (const CatalogueChapter& z : c.chapters) {
        if (!chapters.insert(z.id).second)
            throw std::invalid_argument("chapter listed twice: " + std::to_string(z.id));
        line(out, tag("type", "zj") + tag("kmid", c.subject_id) + tag("zjid", z.id)
                + tag("name", plain(z.name, "chapter name")));
    }

    std::set<std::pair<int, int>> points;
    for (const CataloguePoint& p : c.points) {
        if (!chapters.count(p.chapter))
            throw std::invalid_argument("knowledge point in a missing chapter: " + std::to_string(p.id));
        points.insert({ p.chapter, p.id });
        line(out, tag("type", "zsd") + tag("kmid", c.subject_id) + tag("zjid", p.chapter) + tag("id", p.id)
                + tag("require", p.require) + tag("desc", plain(p.desc, "knowledge point")));
    }

    // Video lines go to the first subject whatever they say; they need only follow its line.
    for (const CatalogueVideo& v : c.videos) {
        line(out, tag("type", "video") + tag("kmid", c.subject_id) + tag("zjid", v.chapter)
                + tag("filename", plain(v.file, "video file")) + tag("length", v.length) + tag("jifen", v.jifen)
                + tag("desc", plain(v.desc, "video title")));
    }

    std::set<int> numbers;
    for (const CatalogueQuestion& q : c.questions) {
        if (!points.count({ q.chapter, q.point }))
            throw std::invalid_argument("question " + std::to_string(q.number) + " names a missing knowledge point");
        numbers.insert(q.number);
        // disabled must be non-zero: a 0 drops the line.
        line(out, tag("type", "tm") + tag("tmid", q.number) + tag("kmid", c.subject_id) + tag("zjid", q.chapter)
                + tag("zsdid", q.point) + tag("diff", q.diff) + tag("disabled", 1) + tag("jifen", q.jifen)
                + tag("zsddesc", plain(q.point_desc, "knowledge point text"))
                + tag("tmdesc", requirement(q.requirement)));
    }

    for (const CataloguePaperEntry& e : c.paper_entries) {
        if (!numbers.count(e.number))
            throw std::invalid_argument("paper entry names a missing question: " + std::to_string(e.number));
        line(out, tag("type", "test") + tag("kmid", c.subject_id) + tag("testid", e.paper)
                + tag("tmindex", e.index) + tag("tmid", e.number) + tag("jifen", 1));
    }
    return out;
}

} // namespace tool
