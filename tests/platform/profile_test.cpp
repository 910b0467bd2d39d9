/*
 * Checks how sectioned key=value text is read, written and turned into integers, both through
 * calls that name a file and through a Profile parsed from text in memory. File bytes are GBK
 * while sections, keys and values are passed as UTF-8, so expected file contents are spelled out
 * as bytes. Most tests share a fixture with a temporary directory and one path in it: they put
 * exact bytes there, call the functions under test, then compare the returned value or the raw
 * file. Line ends and blanks count in those comparisons, because a write has to leave the other
 * lines as they were.
 */
#include "platform/base/profile.h"

#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

namespace profile_test {

using namespace plat;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, but the cases looped over inside one test
// share the same file, so a case that depends on the starting state has to reset it.
class ProfileFile : public ::testing::Test {
protected:
    // A failed ASSERT returns from this helper alone: the test is marked as failed but its body
    // carries on.
    void put(std::string_view gbk) { ASSERT_TRUE(write_file(m_path, gbk)); }
    // The marker keeps a file that can't be read distinct from an empty one in comparisons.
    std::string contents() const { return read_file(m_path).value_or("<missing>"); }

    // Members are initialised in declaration order, so m_tmp has to stay before m_dir, and m_dir
    // before m_path.
    qxvtest::TempDir m_tmp { "qxv_profile" };
    const std::string m_dir { m_tmp.path() };
    const std::string m_path { m_dir + "/.course.dat" };
};

struct ReadCase {
    const char* name;
    std::string text;        // file bytes (GBK)
    std::string section;
    const char* key;
    const char* def;
    // Counted in GBK bytes, with one not available for text: 4 turns abcdef into abc, and both 1
    // and 0 give an empty string.
    size_t buffer;
    std::string want;        // UTF-8
};

// "考试" in GBK, and a character whose trail byte is ']' (0x81 0x5D).
const std::string kExamGbk = "\xBF\xBC\xCA\xD4";
const std::string kBracketTrail = "\x81\x5D";

TEST_F(ProfileFile, ReadRules)
{
    // Quotes come off before the cut, so a quoted abcd with a buffer of 3 gives ab. The two
    // characters of kExamGbk take four bytes: a buffer of 5 returns both, while 4 leaves room for
    // three bytes, and the second character is dropped whole rather than split. A lookup stops at
    // the first section of a matching name, so a key found only in a later duplicate yields the
    // default.
    const ReadCase cases[] = {
        { "plain", "[Course]\r\nbackG_1=a.jpg\r\n", "Course", "backG_1", "", 1023, "a.jpg" },
        { "names ignore case", "[COURSE]\r\nBACKG_1=a.jpg\r\n", "course", "backg_1", "", 1023, "a.jpg" },
        { "blanks around names and =", "  [ Course ]  \r\n  backG_1   =   a b.jpg  \r\n", " Course", "backG_1 ", "", 1023, "a b.jpg" },
        { "tabs are blanks", "[Course]\n\tk\t=\tv\t\n", "Course", "k", "", 1023, "v" },
        { "missing key gives default", "[Course]\r\nx=1\r\n", "Course", "y", "dflt", 1023, "dflt" },
        { "default loses trailing blanks", "", "Course", "y", " d  ", 1023, " d" },
        { "missing section", "[Other]\r\nk=v\r\n", "Course", "k", "", 1023, "" },
        { "keys before any section belong to none", "k=v\r\n[Course]\r\n", "Course", "k", "-", 1023, "-" },
        { "first key wins", "[Course]\r\nk=1\r\nK=2\r\n", "Course", "k", "", 1023, "1" },
        { "first section wins", "[Course]\r\na=1\r\n[course]\r\nk=2\r\n", "Course", "k", "none", 1023, "none" },
        { "key in a later section", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n", "B", "k", "", 1023, "2" },
        { "double quotes stripped", "[S]\r\nk=\" a b \"\r\n", "S", "k", "", 1023, " a b " },
        { "single quotes stripped", "[S]\r\nk='x'\r\n", "S", "k", "", 1023, "x" },
        { "mismatched quotes kept", "[S]\r\nk=\"x'\r\n", "S", "k", "", 1023, "\"x'" },
        { "one quote kept", "[S]\r\nk=\"\r\n", "S", "k", "", 1023, "\"" },
        { "empty quotes", "[S]\r\nk=\"\"\r\n", "S", "k", "d", 1023, "" },
        { "only one pair stripped", "[S]\r\nk=\"\"x\"\"\r\n", "S", "k", "", 1023, "\"x\"" },
        { "empty value is a value", "[S]\r\nk=\r\n", "S", "k", "d", 1023, "" },
        { "value keeps later =", "[S]\r\nk=a=b\r\n", "S", "k", "", 1023, "a=b" },
        { "comment line", "[S]\r\n;k=1\r\n k=2\r\n", "S", "k", "", 1023, "2" },
        { "indented comment", "[S]\r\n  ; k=1\r\n", "S", "k", "d", 1023, "d" },
        { "semicolon inside a value stays", "[S]\r\nk=a ; b\r\n", "S", "k", "", 1023, "a ; b" },
        { "line without = ignored", "[S]\r\nnoequals\r\nk=v\r\n", "S", "k", "", 1023, "v" },
        { "empty key ignored", "[S]\r\n=v\r\n", "S", "", "d", 1023, "d" },
        { "LF only", "[S]\nk=v\n", "S", "k", "", 1023, "v" },
        { "CR only", "[S]\rk=v\r", "S", "k", "", 1023, "v" },
        { "CR CR LF", "[S]\r\r\nk=v\r\r\nz=w\r\r\n", "S", "z", "", 1023, "w" },
        { "no final line end", "[S]\r\nk=v", "S", "k", "", 1023, "v" },
        { "text after ] ignored", "[S] trailing\r\nk=v\r\n", "S", "k", "", 1023, "v" },
        { "header without ] opens a section", "[S]\r\nk=1\r\n[T\r\nk=2\r\n", "T", "k", "", 1023, "2" },
        { "header without ] ends the section before", "[S]\r\n[T\r\nk=2\r\n", "S", "k", "d", 1023, "d" },
        { "buffer cut", "[S]\r\nk=abcdef\r\n", "S", "k", "", 4, "abc" },
        { "buffer of one", "[S]\r\nk=abcdef\r\n", "S", "k", "", 1, "" },
        { "buffer of zero", "[S]\r\nk=abcdef\r\n", "S", "k", "dd", 0, "" },
        { "default cut too", "", "S", "k", "abcdef", 3, "ab" },
        { "cut after unquoting", "[S]\r\nk=\"abcd\"\r\n", "S", "k", "", 3, "ab" },
        { "cut counts GBK bytes", "[S]\r\nk=" + kExamGbk + "\r\n", "S", "k", "", 5, "考试" },
        { "cut never splits a character", "[S]\r\nk=" + kExamGbk + "\r\n", "S", "k", "", 4, "考" },
        { "cut before a character", "[S]\r\nk=a" + kExamGbk + "\r\n", "S", "k", "", 3, "a" },
        { "GBK section and key", "[" + kExamGbk + "]\r\n" + kExamGbk + "=" + kExamGbk + "\r\n", "考试", "考试", "", 1023, "考试" },
        { "] as a trail byte is not the end of the header", "[a" + kBracketTrail + "b]\r\nk=v\r\n", gbk_to_utf8("a" + kBracketTrail + "b"), "k", "", 1023, "v" },
        { "trail byte A is not folded", "[S]\r\n\x81\x41=1\r\n", "S", "\xE4\xB8\xA4", "none", 1023, "none" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.text);
        EXPECT_EQ(get_private_profile_string(c.section, c.key, c.def, c.buffer, m_path), c.want);
        // Nothing is cut in the rows with 1023, so the in-memory reader, which takes no size, has
        // to give the same answer as the file call.
        if (c.buffer == 1023) {
            Profile p = Profile::parse(c.text);
            // The file call drops trailing blanks from its default, so the same trimming is done
            // by hand here: " d  " becomes " d". For an empty default find_last_not_of gives npos,
            // and npos + 1 wraps to 0, which leaves it empty.
            EXPECT_EQ(p.get_string(c.section, c.key, std::string(c.def).substr(0, std::string(c.def).find_last_not_of(' ') + 1)), c.want);
        }
    }
}

TEST(Profile, ValueOfExactly1022CharactersIsKept)
{
    std::string v(1030, 'x');
    std::string text = "[Course]\r\nTISHI_1_LINE_1=" + v + "\r\n";
    qxvtest::TempDir tmp { "qxv_profile_long" };
    std::string path = tmp / "long.dat";
    ASSERT_TRUE(write_file(path, text));
    EXPECT_EQ(get_private_profile_string("Course", "tishi_1_line_1", "", 1023, path), std::string(1022, 'x'));
}

// Reading stops at the first character that can't continue the number: 12,34 gives 12 and 0x10
// gives 0. With no digit after the optional sign, as in "- 5", the default is returned. Values out
// of range are clamped to INT_MAX or INT_MIN.
TEST(Profile, IntegersAreDecimalPrefixes)
{
    struct Case {
        const char* value;
        int def;
        int want;
    } cases[] = {
        { "12", 7, 12 },       { "  12abc", 7, 12 }, { "-5", 7, -5 },      { "+5", 7, 5 },
        { "abc", 7, 7 },       { "", 7, 7 },         { "- 5", 7, 7 },      { "0x10", 7, 0 },
        { "12,34", 7, 12 },    { "99999999999", 0, INT_MAX },              { "-99999999999", 0, INT_MIN },
        { "2147483647", 0, INT_MAX },                { "-2147483648", 0, INT_MIN },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(parse_int_prefix(c.value, c.def), c.want);
        // The same value also goes through a parsed profile, with the key in the other case, so
        // both routes have to agree.
        Profile p = Profile::parse(std::string("[S]\nk=") + c.value + "\n");
        EXPECT_EQ(p.get_int("S", "K", c.def), c.want);
    }
    Profile p = Profile::parse("[S]\nq=\"42\"\n");
    EXPECT_EQ(p.get_int("s", "q", 0), 42);     // quotes go before the number is read
    EXPECT_EQ(p.get_int("s", "missing", -1), -1);
    EXPECT_TRUE(p.has_section("s"));
    EXPECT_FALSE(p.has_section("t"));
}

// The file changes between two identical calls, so a result cached from the first would still be 3
// and fail. A missing file gives the default, just as a missing key does.
TEST_F(ProfileFile, IntegerReadsTheFileEachCall)
{
    put("[Course]\r\nTISHI_1_LC = 3\r\n");
    EXPECT_EQ(get_private_profile_int("course", "tishi_1_lc", 0, m_path), 3);
    put("[Course]\r\nTISHI_1_LC = 4\r\n");
    EXPECT_EQ(get_private_profile_int("course", "tishi_1_lc", 0, m_path), 4);
    EXPECT_EQ(get_private_profile_int("course", "nothing", 9, m_path), 9);
    EXPECT_EQ(get_private_profile_int("course", "tishi_1_lc", 9, m_dir + "/missing.dat"), 9);
}

TEST_F(ProfileFile, Writes)
{
    // A replaced line takes the caller's spelling of the key, loses its old tail such as "; x" and
    // keeps its own line end. Added lines end in CR LF even in an LF file, and a last line without
    // an end is given one first. A new key goes straight after the last key of its section, ahead
    // of blank lines and comments that lead into the next one.
    struct Case {
        const char* name;
        std::string before;   // "<none>" for no file
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    } cases[] = {
        { "new file", "<none>", "Course", "k", "v", "[Course]\r\nk=v\r\n" },
        { "replace in place, rest byte for byte", "; top\n[Course]\nA=1\nk = old ; x\n\nB=2\n",
            "course", "K", "new", "; top\n[Course]\nA=1\nK=new\n\nB=2\n" },
        { "append key after the last key of its section", "[A]\r\nx=1\r\n\r\n; about B\r\n[B]\r\ny=2\r\n",
            "a", "z", "3", "[A]\r\nx=1\r\nz=3\r\n\r\n; about B\r\n[B]\r\ny=2\r\n" },
        { "append to an empty section", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\r\n[B]\n" },
        { "append to a last line without an end", "[A]\nx=1", "A", "k", "v", "[A]\nx=1\r\nk=v\r\n" },
        { "new section at the end", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n[B]\r\nk=v\r\n" },
        { "new section after a last line without an end", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\r\n[B]\r\nk=v\r\n" },
        { "only the first section of a name", "[A]\nx=1\n[a]\nk=1\n", "A", "k", "2", "[A]\nx=1\nk=2\r\n[a]\nk=1\n" },
        { "CR CR LF kept", "[A]\r\r\nk=1\r\r\n", "A", "k", "2", "[A]\r\r\nk=2\r\r\n" },
        { "GBK on disk", "<none>", "考试", "名", "值", "[" + kExamGbk + "]\r\n\xC3\xFB=\xD6\xB5\r\n" },
        { "line breaks in a value", "<none>", "A", "k", "a\r\nb", "[A]\r\nk=a  b\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(m_path);
        if (c.before != "<none>")
            put(c.before);
        EXPECT_TRUE(write_private_profile_string(c.section, c.key, c.value, m_path));
        EXPECT_EQ(contents(), c.after);
    }
}

// What is written need not come back unchanged: outer blanks and one pair of quotes are lost on
// reading. The file is kept between cases, so each write after the first replaces an existing key.
TEST_F(ProfileFile, WrittenValuesReadBackByTheReadRules)
{
    struct Case {
        const char* value;
        const char* read;
    } cases[] = {
        { "  padded  ", "padded" },
        { "\"quoted\"", "quoted" },
        { "a=b;c", "a=b;c" },
        { "考试\\表", "考试\\表" },
        { "", "" },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(write_private_profile_string("S", "k", c.value, m_path));
        EXPECT_EQ(get_private_profile_string("S", "k", "d", 1023, m_path), c.read) << c.value;
    }
    // Every write went to the same line.
    EXPECT_EQ(Profile::load(m_path).get("S", "k"), "");
    EXPECT_EQ(contents(), "[S]\r\nk=\r\n");
}

// These names could not be found again by the read rules: a=b would read as key a, ;c as a
// comment, S] as section S, and an empty key is ignored.
TEST_F(ProfileFile, RefusedWrites)
{
    put("[S]\r\nk=v\r\n");
    EXPECT_FALSE(write_private_profile_string("S", "", "x", m_path));
    EXPECT_FALSE(write_private_profile_string("S", "a=b", "x", m_path));
    EXPECT_FALSE(write_private_profile_string("S", ";c", "x", m_path));
    EXPECT_FALSE(write_private_profile_string("S]", "k", "x", m_path));
    EXPECT_EQ(contents(), "[S]\r\nk=v\r\n");
    // A missing folder is not created.
    EXPECT_FALSE(write_private_profile_string("S", "k", "v", m_dir + "/no/such.ini"));
    EXPECT_FALSE(fs::exists(m_dir + "/no"));
}

TEST_F(ProfileFile, OversizedFilesReadEmptyAndAreNeverRewritten)
{
    // The key sits at the very start, so a reader that merely stopped at a limit would still find
    // it. Getting the default shows that the file is refused as a whole.
    std::string big = "[S]\r\nk=v\r\n" + std::string((16u << 20) + 1, ';');
    put(big);
    EXPECT_EQ(get_private_profile_string("S", "k", "d", 100, m_path), "d");
    EXPECT_FALSE(Profile::load(m_path).has_section("S"));
    EXPECT_FALSE(write_private_profile_string("S", "k", "w", m_path));
    // A write based on the empty read would have shrunk the file to a few bytes.
    EXPECT_EQ(fs::file_size(m_path), big.size());
}

TEST_F(ProfileFile, FileNameResolvedWithoutRegardToCase)
{
    put("[S]\r\nk=v\r\n");
    std::string other_case = m_dir + "/.COURSE.DAT";
    EXPECT_EQ(get_private_profile_string("S", "k", "", 10, other_case), "v");
    EXPECT_TRUE(write_private_profile_string("S", "k", "w", other_case));
    EXPECT_EQ(contents(), "[S]\r\nk=w\r\n");
    // The write has to land in the existing file rather than create a second one. This check needs
    // a file system that tells the two spellings apart.
    EXPECT_FALSE(fs::exists(other_case));
}

} // namespace profile_test
