#include "platform/base/codepage.h"

#include <gtest/gtest.h>

#include <thread>

namespace codepage_test {

using namespace plat;

// Characters whose second byte is an ASCII byte that naive byte-wise code would mangle.
struct TrailCase {
    const char* gbk;
    const char* utf8;
};
const TrailCase kTrailCases[] = {
    { "\x81\x5C", "\xE4\xB9\x97" },  // trail is '\'
    { "\xC4\x5C", "\xE8\x85\xAC" },  // trail is '\'
    { "\xD5\x5C", "\xE8\xAA\xA0" },  // trail is '\'
    { "\x81\x41", "\xE4\xB8\x84" },  // trail is 'A'
    { "\xB1\x41", "\xE7\x9B\x87" },  // trail is 'A'
    { "\xB2\x5A", "\xE7\x9E\x86" },  // trail is 'Z'
};

TEST(Codepage, DoubleByteCharactersWithAsciiTrailBytesRoundTrip)
{
    for (const auto& c : kTrailCases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(gbk_to_utf8(c.gbk), c.utf8);
        EXPECT_EQ(utf8_to_gbk(c.utf8), c.gbk);
        // Embedded in a path-like text, the '\' trail must not be taken for a separator.
        std::string gbk = std::string("dir\\") + c.gbk + "\\x.jpg";
        EXPECT_EQ(utf8_to_gbk(gbk_to_utf8(gbk)), gbk);
    }
    // Common text: 能 表 考试.
    EXPECT_EQ(gbk_to_utf8("\xC4\xDC\xB1\xED"), "能表");
    EXPECT_EQ(utf8_to_gbk("考试 ok"), "\xBF\xBC\xCA\xD4 ok");
}

TEST(Codepage, EveryDoubleByteCodeSurvivesARoundTrip)
{
    int decoded = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            std::string gbk { char(lead), char(trail) };
            std::string utf8 = gbk_to_utf8(gbk);
            if (utf8.find("\xEF\xBF\xBD") != std::string::npos)
                continue;
            ++decoded;
            // GB18030 reads A2E3 as the euro sign, which code page 936 writes as 0x80.
            std::string want = gbk == "\xA2\xE3" ? "\x80" : gbk;
            EXPECT_EQ(utf8_to_gbk(utf8), want) << std::hex << lead << " " << trail;
        }
    }
    EXPECT_GT(decoded, 23000);
    EXPECT_EQ(gbk_to_utf8("\x80"), "€");
    EXPECT_EQ(utf8_to_gbk("€"), "\x80");
}

TEST(Codepage, InvalidGbkBytesBecomeOneReplacementEach)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        { "a\xFF" "b", "a" + fffd + "b" },
        { "\xFF\xFF", fffd + fffd },
        { "x\x81", "x" + fffd },             // lead byte cut off at the end
        { "\x81 z", fffd + " z" },           // lead byte followed by a byte that is no trail
        { "\xC4\xDC\xFF\xC4\xDC", "能" + fffd + "能" },
        { std::string("a\0b", 3), std::string("a\0b", 3) },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::string got = gbk_to_utf8(c.in);
        EXPECT_EQ(got, c.out);
        EXPECT_TRUE(is_valid_utf8(got));
    }
}

TEST(Codepage, Utf8ToGbkReplacesWhatGbkLacksAndMalformedBytes)
{
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        { "a\xF0\x9F\x98\x80" "b", "a?b" },       // emoji: not in GBK, one '?' for the character
        { "\xE8\x83\xBD\xF0\x9F\x98\x80", "\xC4\xDC?" },
        { "a\xFF" "b", "a?b" },                   // malformed byte
        { "\xE8\x83", "??" },                     // cut-off sequence: one '?' per byte
        { "\xED\xA0\x80", "???" },                // encoded surrogate
        { "\xC0\xAF", "??" },                     // overlong '/'
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(utf8_to_gbk(c.in), c.out);
    }
    // A long run of unconvertible characters terminates and stays proportional.
    std::string many;
    for (int i = 0; i < 5000; ++i)
        many += "\xF0\x9F\x98\x80";
    EXPECT_EQ(utf8_to_gbk(many), std::string(5000, '?'));
}

TEST(Codepage, ConversionsIndependentAcrossCallsAndThreads)
{
    // A call that ends in the middle of a character must not leave state for the next call.
    EXPECT_EQ(gbk_to_utf8("\xC4"), "\xEF\xBF\xBD");
    EXPECT_EQ(gbk_to_utf8("\xDC"), "\xEF\xBF\xBD");
    std::string results[4];
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &results] {
            std::string r;
            for (int i = 0; i < 200; ++i)
                r = gbk_to_utf8(utf8_to_gbk("考试" + std::to_string(t)));
            results[t] = r;
        });
    }
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(results[t], "考试" + std::to_string(t));
}

TEST(Codepage, GbkAsciiLowerLeavesDoubleByteCharactersAlone)
{
    for (const auto& c : kTrailCases) {
        std::string in = std::string("AbC") + c.gbk + "XyZ.JPG";
        std::string want = std::string("abc") + c.gbk + "xyz.jpg";
        EXPECT_EQ(gbk_ascii_lower(in), want);
        EXPECT_EQ(gbk_to_utf8(gbk_ascii_lower(in)), ascii_lower(gbk_to_utf8(in)));
    }
    // A lead byte with no trail lowers what follows normally.
    EXPECT_EQ(gbk_ascii_lower("\x81 A"), "\x81 a");
    EXPECT_EQ(gbk_ascii_lower("Q\x81"), "q\x81");
    EXPECT_EQ(ascii_lower("MENU_DvMain\\BTN.JPG 考"), "menu_dvmain\\btn.jpg 考");
}

TEST(Codepage, AsciiCaseInsensitiveComparison)
{
    EXPECT_TRUE(iequals_ascii("Course", "COURSE"));
    EXPECT_TRUE(iequals_ascii("", ""));
    EXPECT_FALSE(iequals_ascii("Course", "Courses"));
    EXPECT_FALSE(iequals_ascii("a[", "A{"));   // '[' and '{' differ by 0x20 but are not letters
    EXPECT_FALSE(iequals_ascii("\xC3\xA9", "\xC3\x89")); // é vs É: only ASCII folds
}

TEST(Codepage, CutNeverSplitsACharacter)
{
    std::string s = "a\xC4\xDC" "b\x81\x30\x81\x30" "c"; // a 能 b <four-byte char> c
    struct Case {
        size_t max;
        size_t cut;
    } cases[] = { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 3 }, { 4, 4 }, { 5, 4 }, { 7, 4 }, { 8, 8 }, { 9, 9 }, { 100, 9 } };
    for (const auto& c : cases)
        EXPECT_EQ(gbk_cut(s, c.max), c.cut) << c.max;
    EXPECT_EQ(gbk_char_length(s, 4), 4u);
    EXPECT_EQ(gbk_char_length(s, 9), 0u);
}

} // namespace codepage_test
