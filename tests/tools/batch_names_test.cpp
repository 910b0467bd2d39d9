// The batched build's name check over small planted files: each case is two files of one target
// (or of two) and the names the check must report as shared, none when the files may share a batch.
#include "lib/batch_names.h"

#include <gtest/gtest.h>

namespace batch_names_test {

// One row of the table: `a` and `b` are the full texts of two files, and `what` labels a failure.
// `shared` holds names qualified by their named namespaces, with no part for an anonymous one, in
// any order. Setting same_target to false puts `b` in another target.
struct Case {
    const char* what;
    const char* a;
    const char* b;
    std::vector<std::string> shared;
    bool same_target { true };
};

// A constructor with braced member initializers before the helper, so that the helper is only
// found when the scanner follows the constructor's body to its end.
constexpr const char* kAfterConstructor = R"(
#include "x.h"
namespace plat {
Reader::Reader(int n) : m_n { n }, m_v(n) { if (n) { m_v = { 1, 2 }; } }
namespace {
int scan_bytes(int n) { return n; }
}
}
)";

// The first five rows must report names, the last five none. Files of a batch are compiled as one
// unit, so names that static or an anonymous namespace kept apart would meet. Near misses sit
// among the clashes: TEMP is not shared because one file #undefs it, nor kWrite, which only one
// file has. Among the quiet rows, a_test::helper and b_test::helper differ once qualified, and fit
// appears twice but in one file.
const Case kCases[] = {
    { "two helpers of one name with different parameters (they would become overloads)",
      "namespace plat {\nnamespace {\nstd::string read_header(std::span<const uint8_t> b, Header& h) { return {}; }\n}\n}\n",
      "namespace plat {\nnamespace {\nbool read_header(png_structp png, png_infop info) { return true; }\n}\n}\n",
      { "plat::read_header" } },
    { "static functions and namespace-scope constants",
      "namespace db {\nstatic int busy(void*, int) { return 0; }\nconstexpr int kLimit = 3;\n}\n",
      "namespace db {\nstatic bool busy(int n) { return n; }\nconst int kLimit { 4 };\n}\n",
      { "db::busy", "db::kLimit" } },
    { "types, aliases and an unscoped enum's values in anonymous namespaces",
      "namespace {\nstruct Header { int w; };\nusing Row = int;\nenum Mode { kRead, kWrite = 2 };\n}\n",
      "namespace {\nclass Header final : public Base<int> { };\ntypedef long Row;\nenum Other : int { kRead = (1 << 2) };\n}\n",
      { "Header", "Row", "kRead" } },
    { "a macro both files define (one of them #undefs another)",
      "#define CHECKED(x) x\n#define TEMP 1\n#undef TEMP\n",
      "#  define CHECKED(x) \\\n    (x)\n#define TEMP 2\n",
      { "CHECKED" } },
    { "the helper after a constructor with braced member initializers", kAfterConstructor, kAfterConstructor,
      { "plat::scan_bytes" } },
    { "names in namespaces named after their files, and scoped enums' values",
      "namespace a_test {\nnamespace {\nint helper() { return 1; }\nenum class Mode { kRead };\n}\nconstexpr int kN = 1;\n}\n",
      "namespace b_test {\nnamespace {\nint helper() { return 2; }\nenum class Kind { kRead };\n}\nconstexpr int kN = 2;\n}\n",
      {} },
    { "members defined out of their class, externally linked functions and pointers to constants",
      "namespace plat {\nstd::string Bmp::read_header(int) { return {}; }\nint Bmp::s_count = 0;\nvoid decode() { }\nconst char* g_name = \"a\";\n}\n",
      "namespace plat {\nbool Png::read_header() { return true; }\nint Png::s_count = 0;\nvoid encode() { }\nconst char* g_title = \"b\";\n}\n",
      {} },
    { "names only in comments, strings and raw strings",
      "// namespace { int helper(); }\nconst char* s = \"namespace { int helper(); }\";\n",
      "/* static int helper() { } */\nauto r = R\"x(static int helper() { })x\";\n",
      {} },
    { "one file's own overloads of a name",
      "namespace {\nint fit(int a) { return a; }\nint fit(int a, int b) { return a + b; }\n}\n",
      "namespace {\nint other() { return 0; }\n}\n",
      {} },
    { "the same helper in two targets (never in one batch)",
      "namespace {\nint helper() { return 1; }\n}\n",
      "namespace {\nint helper() { return 2; }\n}\n",
      {}, false },
};

// Runs each row through the check and compares only the names, leaving the full wording of a
// message to the next test.
TEST(BatchNames, ReportsTheNamesThatFilesOfOneTargetBothKeepToThemselves)
{
    for (const Case& c : kCases) {
        // Adds the row's label to a failure. The comparison below does not stop the loop, so the
        // remaining rows still run.
        SCOPED_TRACE(c.what);
        // The paths are the same for each row; only the texts and the second file's target vary.
        const std::vector<tool::BatchFile> files {
            { "qxv_platform", "src/a.cpp", c.a },
            { c.same_target ? "qxv_platform" : "qxv_db", "src/b.cpp", c.b },
        };
        std::vector<std::string> reported;
        for (const std::string& msg : tool::batch_name_clashes(files)) {
            // "target: NAME is file-local in 2 files ...", then a line per file.
            const size_t from = msg.find(": ") + 2;
            // For "qxv_platform: plat::read_header is ..." the colon and space are at 12, so
            // `from` is 14; the next space is at 31, and the 17 characters between are the name.
            // The "::" inside a name does no harm, as the first match is the one after the target.
            reported.push_back(msg.substr(from, msg.find(' ', from) - from));
        }
        std::vector<std::string> want = c.shared;
        // Only the expected names are sorted, so the check itself has to report in this order. It
        // is byte order, with capitals first: Header, Row, kRead.
        std::sort(want.begin(), want.end());
        EXPECT_EQ(reported, want);
    }
}

// Pins the whole message, since the test above would pass with a wrong path, line or kind.
TEST(BatchNames, NamesTheTargetEachFileAndLine)
{
    const std::vector<tool::BatchFile> files {
        { "qxv_platform", "src/platform/draw/image_bmp.cpp",
          "namespace plat {\nnamespace {\n\nstd::string read_header(std::span<const uint8_t> b) { return {}; }\n}\n}\n" },
        { "qxv_platform", "src/platform/draw/image_png.cpp",
          "namespace plat {\nnamespace {\nbool read_header(png_structp png) { return true; }\n}\n}\n" },
    };
    const std::vector<std::string> clashes = tool::batch_name_clashes(files);
    // Has to stop the test on a wrong count, because clashes[0] is read next and an empty result
    // has no such element.
    ASSERT_EQ(clashes.size(), 1u);
    EXPECT_EQ(clashes[0], "qxv_platform: plat::read_header is file-local in 2 files that can share a batch:\n"
                          "  src/platform/draw/image_bmp.cpp:4 (function)\n"
                          "  src/platform/draw/image_png.cpp:3 (function)");
}

} // namespace batch_names_test
