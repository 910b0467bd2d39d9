/*
 * Builds small packs in memory, writes them under the test's program folder and reads them back
 * through CExtractFiles, checking the byte layout, the routing of entries and the handling of
 * damage. A pack is read from its end: the trailer leads to the table, and the table to the data.
 * Most tests go through PackReadTest::Run, which lists first and extracts only when the list could
 * be read. Results show up in three places: pictures handed to a callback, pictures kept in the
 * current subject, and script files in the page folder. Message boxes and the log are state shared
 * within a run, so tests that count boxes in a loop clear them for each case.
 */
#include "core/CExtractFiles.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "core_fixture.h"

#include <sys/stat.h>
#include "lib/pack_writer.h"

#include <map>

namespace pack_test {

using tool::PackEntry;
using PackTest = CoreTest;

// Turns each byte into two lower-case digits, high half first, so 0x4a gives "4a". The loop
// variable has to be unsigned: a negative char shifted right would index before the digits.
std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// What one Run produced. When the list cannot be read, extractOk stays 0 and pictures stays empty,
// so a test that cares which step failed must look at listOk too.
struct Extracted {
    int listOk { 0 };
    int extractOk { 0 };
    std::vector<FileInfo> list;
    std::vector<std::string> pictures; // question mode: names handed over
};

// Shared steps for the pack tests. Packs go to dat/tmdb under the fixture's folder, and a second
// Write with the same name replaces the first pack.
class PackReadTest : public CoreTest {
protected:
    std::string Write(const std::string& bytes, const std::string& name = "pack.dat")
    {
        std::string path = dir / ("dat/tmdb/" + name);
        qxvtest::write_bytes(path, bytes);
        return path;
    }
    // The name matters in mode 1, where it becomes the first part of the picture keys. Mode 0
    // hands pictures to the callback instead.
    Extracted Run(const std::string& bytes, int mode = 0, const std::string& name = "pack.dat")
    {
        Extracted r;
        CExtractFiles extract(Write(bytes, name));
        r.listOk = extract.ReadFileList(r.list);
        if (!r.listOk)
            return r;
        extract.m_nMode = mode;
        extract.m_bDecodeLater = m_bDecodeLater;
        extract.m_fnAddQuestionPicture = [&](std::unique_ptr<CDBImage> image) {
            // A picture must arrive decoded, unless decoding was put off; then it must at least
            // carry its undecoded data.
            EXPECT_TRUE(image->m_hBitmap || (m_bDecodeLater && image->m_bHasData));
            r.pictures.push_back(image->m_strName);
        };
        // The destination must not be empty or extraction fails, yet no folder of this name is
        // made; other tests below check both.
        r.extractOk = extract.ExtractAll(r.list, "notused");
        return r;
    }
    // Set by a test before it calls Run. The test framework builds a new fixture for each test, so
    // the setting does not leak into the next one.
    bool m_bDecodeLater { false };
};

TEST_F(PackReadTest, WorkedExampleBytesAndReadBack)
{
    // Exactly 64 bytes, so the second file starts at 0x40 and the comparison below can skip the
    // first file's data.
    std::string ini(64, 'i');
    std::string pack = tool::build_pack({ PackEntry::file("course.ini", ini), PackEntry::file("bk_1.jpg", "\xff\xd8\xff\xd9") });
    // After the data come the entries, last one first: offset, size, a flag byte, the name, then
    // the name's length. Numbers are stored low byte first. Then follow the base (0), the entry
    // count (2), the signature and its length, 0x15 = 21. Since lengths stand behind their text, a
    // reader can walk backwards from the end and meets course.ini first.
    EXPECT_EQ(Hex(pack.substr(0x40)),
        "ffd8ffd9"
        "400000000400000000" + Hex("bk_1.jpg") + "08000000"
        "000000004000000000" + Hex("course.ini") + "0a000000"
        "00000000" "02000000" + Hex("2C3RIJUEHUESAPSPPPOSA") + "15000000");
    std::vector<FileInfo> list;
    CExtractFiles extract(Write(pack));
    ASSERT_TRUE(extract.ReadFileList(list));
    // Reading backwards restores the order in which the files were given to the writer.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].m_strName, "course.ini");
    EXPECT_EQ(list[0].m_nOffset, 0u);
    EXPECT_EQ(list[0].m_nSize, 64u);
    EXPECT_EQ(list[1].m_strName, "bk_1.jpg");
    EXPECT_EQ(list[1].m_nOffset, 64u);
}

TEST_F(PackReadTest, TrailerTable)
{
    std::string body = tool::build_pack({ PackEntry::file("a.txt", "x") });
    // 25 is the 21-character signature plus its four-byte length. The base and entry count stay in
    // the table, so each new ending below follows a valid table.
    std::string table = body.substr(0, body.size() - 25); // data and table, no signature
    // The stated length is separate from the text, so a case can claim far more bytes than are
    // there.
    auto with = [&](const std::string& sig, uint32_t length) {
        std::string out = table + sig;
        tool::put_u32(out, length);
        return out;
    };
    // The signature must match exactly, including case and the blank before the full stop. A
    // stated length has to be checked against the file before it is used to step back, and a file
    // shorter than the four-byte length field must fail as well.
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
    } cases[] = {
        { "current", with("2C3RIJUEHUESAPSPPPOSA", 21), true },
        { "file list", with("This is a file list .", 21), true },
        { "zero after the text", with(std::string("This is a file list .\0", 22), 22), true },
        { "no blank", with("This is a file list.", 20), false },
        { "case", with("2c3RIJUEHUESAPSPPPOSA", 21), false },
        { "length 260", with(std::string(260, 'x'), 260), false },
        { "length beyond the file", with("2C3RIJUEHUESAPSPPPOSA", 0x7FFFFFF0), false },
        { "three bytes", "abc", false },
        { "empty", "", false },
    };
    for (const auto& c : cases) {
        std::vector<FileInfo> list;
        CExtractFiles extract(Write(c.bytes));
        EXPECT_EQ(bool(extract.ReadFileList(list)), c.ok) << c.what;
    }
    std::vector<FileInfo> list;
    // A missing file and an empty path fail like a bad pack, and extraction without a readable
    // file fails even for an empty list.
    EXPECT_FALSE(CExtractFiles(dir / "nothing.dat").ReadFileList(list));
    EXPECT_FALSE(CExtractFiles("").ReadFileList(list));
    EXPECT_FALSE(CExtractFiles(dir / "nothing.dat").ExtractAll(list, "notused"));
}

TEST_F(PackReadTest, NamesUpTo259Bytes)
{
    // Both ends of the accepted range and the first length past it. An empty name is legal in the
    // list; 260 bytes makes the whole list fail, not just that entry.
    for (size_t n : { size_t(0), size_t(259), size_t(260) }) {
        std::string name(n, 'n');
        auto r = Run(tool::build_pack({ PackEntry::raw_file(name, "data") }));
        EXPECT_EQ(bool(r.listOk), n < 260) << n;
        if (r.listOk) {
            EXPECT_EQ(r.list[0].m_strName, name);
        }
    }
    // A pack with no entries is valid: both steps succeed and nothing is handed over.
    auto empty = Run(tool::build_pack({}));
    EXPECT_TRUE(empty.listOk);
    EXPECT_TRUE(empty.list.empty());
    EXPECT_TRUE(empty.extractOk);
    // A GBK name is read as text.
    auto gbk = Run(tool::build_pack({ PackEntry::file("图片.jpg", TestJpeg()) }));
    ASSERT_TRUE(gbk.listOk);
    EXPECT_EQ(gbk.list[0].m_strName, "图片.jpg");
    EXPECT_EQ(gbk.pictures, std::vector<std::string> { "图片.jpg" });
}

TEST_F(PackReadTest, EntriesGoWhereTheirNamesSay)
{
    // Placed beforehand so that any write to it, even an empty one, would show.
    qxvtest::write_bytes(dir / "pf_blue/.course.dat", "old");
    // The name alone decides the route, and case does not matter. "x.jpg.bak" holds a BMP but
    // counts as a picture because ".jpg" occurs in its name, while "x.bmp" and "readme.txt" are
    // passed over without an error.
    auto r = Run(tool::build_pack({
        PackEntry::file("Slide.SCR", "MoveTo 1,2\nDelay 5\r\n"),
        PackEntry::file("x.JPG", TestJpeg()),
        PackEntry::file("x.jpg.bak", TestBmp()),
        PackEntry::file("x.bmp", TestBmp()),
        PackEntry::file("readme.txt", "hello"),
        PackEntry::file("A.jpg", TestJpeg(4, 4)),
        PackEntry::file("a.jpg", TestJpeg(2, 2)),
    }));
    ASSERT_TRUE(r.listOk);
    EXPECT_TRUE(r.extractOk);
    // Each line feed is written as CR LF even when a CR already stands before it, so "Delay 5\r\n"
    // becomes "Delay 5\r\r\n".
    EXPECT_EQ(PageFile(".slide.scr"), "MoveTo 1,2\r\nDelay 5\r\r\n");
    EXPECT_EQ(PageFile(".course.dat"), "old"); // a pack without course.ini leaves it alone
    // Names arrive in lower case and in pack order. "A.jpg" and "a.jpg" end up with the same name,
    // and both are still handed over.
    EXPECT_EQ(r.pictures, (std::vector<std::string> { "x.jpg", "x.jpg.bak", "a.jpg", "a.jpg" }));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PackReadTest, ScriptsThatCannotBeWrittenStopTheRest)
{
    // entry is the name in the pack, target the working file it becomes in the page folder, and
    // box the first line of the expected message.
    struct Case {
        const char* entry;
        const char* target;
        std::string box;
    } cases[] = {
        { "slide.scr", ".slide.scr", "创建Slide失败，请与技术支持联系！" },
        { "course.ini", ".course.dat", "创建course.dat失败，请与技术支持联系！" },
    };
    // A folder in the way, and no part of the user's private folder to take the working files
    // instead (a file stands where it would be made).
    std::vector<std::string> folders = ProgramFolder::WorkFolderCandidates();
    std::vector<std::string> blocked;
    // Candidate 0 is left alone and the rest are taken in pairs: with five candidates, 1 and 3
    // become empty files while 2 and 4 are made as folders. A file at the path keeps a folder from
    // being made there, so the fallback fails too.
    for (size_t i = 1; i + 1 < folders.size(); i += 2) {
        ::mkdir(folders[i + 1].c_str(), 0700);
        // A folder already at this path has to go first, since a file cannot be written over it.
        std::filesystem::remove_all(folders[i]);
        qxvtest::write_bytes(folders[i], "");
        blocked.push_back(folders[i]);
    }
    for (const auto& c : cases) {
        plat::clear_message_box_log();
        // A directory with the target's own name makes opening the file for writing fail whatever
        // the user's rights are, so the case also works for root.
        std::filesystem::create_directories(dir / ("pf_blue/" + std::string(c.target))); // in the way
        // The good picture after the script shows that extraction stops there: it must not be
        // handed over.
        auto r = Run(tool::build_pack({ PackEntry::file(c.entry, "x\n"), PackEntry::file("a.jpg", TestJpeg()) }));
        EXPECT_TRUE(r.listOk) << c.entry;
        EXPECT_FALSE(r.extractOk) << c.entry;
        EXPECT_TRUE(r.pictures.empty()) << c.entry;
        // The box names the file; a second failure of the same file in the run is not said again.
        EXPECT_EQ(Boxes(), std::vector<std::string> { c.box + ("\n" + dir / ("pf_blue/" + std::string(c.target))) })
            << c.entry;
        // The box log is deliberately not cleared before this second run, so the count would be 2
        // if the failure were reported again.
        Run(tool::build_pack({ PackEntry::file(c.entry, "x\n") }));
        EXPECT_EQ(Boxes().size(), 1u) << c.entry;
        std::filesystem::remove_all(dir / ("pf_blue/" + std::string(c.target)));
    }
    // Removes the blocking files so that later tests can make their working folders again.
    for (const std::string& b : blocked)
        std::filesystem::remove(b);
    // Without a destination no file entry is handled.
    CExtractFiles extract(Write(tool::build_pack({ PackEntry::file("readme.txt", "x") })));
    std::vector<FileInfo> list;
    ASSERT_TRUE(extract.ReadFileList(list));
    // The destination is checked although a valid list was read and the path is not used for
    // writing.
    EXPECT_FALSE(extract.ExtractAll(list, ""));
}

TEST_F(PackReadTest, AnUndecodablePictureStopsTheRest)
{
    // The broken picture stands in the middle: the one before it is kept, and course.ini after it
    // must not be written.
    auto r = Run(tool::build_pack({
        PackEntry::file("a.jpg", TestJpeg()),
        PackEntry::file("b.jpg", "not a picture"),
        PackEntry::file("course.ini", "[Course]\n"),
    }));
    EXPECT_FALSE(r.extractOk);
    EXPECT_EQ(r.pictures, std::vector<std::string> { "a.jpg" });
    EXPECT_FALSE(qxvtest::exists(dir / "pf_blue/.course.dat"));
}

// A question keeps every picture of its pack: a picture larger than the 800 x 600 frame (JPEG or
// PNG alike) is refused before its pixels are decoded, and so is the picture that would take the
// pack past what its frames can show. Either way the learner is told once which pack (and
// picture, with its size) it was, and the pack reads no further. Both ways of reading the
// pictures (decoded now, or checked now and decoded later, as questions read them) hold the same
// bounds.
TEST_F(PackReadTest, PicturesLargerThanAFrameCanShowAreRefused)
{
    // Larger than the frame in both directions. The PNG is stored under a .jpg name below, so its
    // size has to be found from its content and not from the extension.
    plat::Surface big(1000, 700);
    const std::string png = plat::encode_png(big);
    const std::string frame = TestJpeg(800, 600);
    std::vector<PackEntry> many;
    // One picture more than fits: 60 of 800 x 600 are accepted and the 61st is refused.
    for (int i = 0; i < 61; ++i)
        many.push_back(PackEntry::file("bk_" + std::to_string(i) + ".jpg", frame));
    // box holds only the part of the message after the pack's path, which is added when it is
    // compared.
    struct Case {
        const char* name;
        std::vector<PackEntry> entries;
        size_t taken;         // pictures handed over before the refusal
        std::string box;      // empty: accepted
    } cases[] = {
        { "a frame's size", { PackEntry::file("a.jpg", frame) }, 1, "" },
        { "a JPEG one pixel wider", { PackEntry::file("a.jpg", frame), PackEntry::file("b.jpg", TestJpeg(801, 600)) }, 1,
            "中的图片“b.jpg”（801×600）大于画面（800×600），无法显示，请与技术支持联系！" },
        { "a PNG larger", { PackEntry::file("c.jpg", png) }, 0,
            "中的图片“c.jpg”（1000×700）大于画面（800×600），无法显示，请与技术支持联系！" },
        { "61 frames' pictures", many, 60, "中的图片太多，超过了画面能显示的，无法打开，请与技术支持联系！" },
    };
    for (bool later : { false, true }) {
        m_bDecodeLater = later;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (later ? ", decoded later" : ""));
            // A message is said once in a run. Without this reset, a later case's refusal could
            // stay silent and its box count would be wrong.
            Globals::ResetRun();
            plat::clear_message_box_log();
            auto r = Run(tool::build_pack(c.entries));
            EXPECT_EQ(r.extractOk, c.box.empty() ? 1 : 0);
            EXPECT_EQ(r.pictures.size(), c.taken);
            std::vector<std::string> boxes = Boxes();
            if (c.box.empty()) {
                EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
            } else {
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0], "题目文件“" + (dir / "dat/tmdb/pack.dat") + "”" + c.box);
            }
        }
    }
}

TEST_F(PackReadTest, FoldersNestAndTheirFilesKeepBareNames)
{
    // The stored offsets are relative to a base of 17 here, and the folders are nested two deep.
    auto r = Run(tool::build_pack(
                     { PackEntry::file("course.ini", "[Course]\nbackG_1=bk_1.jpg\n"),
                         PackEntry::folder_of("pics", { PackEntry::file("bk_2.jpg", TestJpeg()),
                                                          PackEntry::folder_of("deeper", { PackEntry::file("bk_3.jpg", TestJpeg()) }) }),
                         PackEntry::file("bk_1.jpg", TestJpeg()) },
                     { tool::PackSignature::file_list, 17 }));
    ASSERT_TRUE(r.listOk);
    EXPECT_TRUE(r.extractOk);
    // The list covers the top level only, with the folder as a single entry. Its contents are
    // found during extraction, depth first, which is why bk_2 and bk_3 come before bk_1 below.
    ASSERT_EQ(r.list.size(), 3u);
    EXPECT_TRUE(r.list[1].IsFolder());
    EXPECT_EQ(r.list[0].m_nOffset, 17u); // the base is added
    EXPECT_EQ(r.pictures, (std::vector<std::string> { "bk_2.jpg", "bk_3.jpg", "bk_1.jpg" }));
    EXPECT_EQ(PageFile(".course.dat"), "[Course]\r\nbackG_1=bk_1.jpg\r\n");
}

TEST_F(PackReadTest, StoreModeKeysCarryThePackName)
{
    // Store mode puts pictures into the current subject, so a catalogue with a subject must be
    // loaded first.
    LoadCatalogue("<type:km><id:1>\n");
    auto r = Run(tool::build_pack({ PackEntry::file("BK_Finish.JPG", TestJpeg()), PackEntry::file("Slide.scr", "x") }), 1,
        "share.dat");
    EXPECT_TRUE(r.extractOk);
    EXPECT_TRUE(r.pictures.empty());
    // The key is the pack's name without ".dat", a backslash, and the picture's name in lower
    // case.
    ASSERT_EQ(g_pCurrentSubject->m_mapImages.count("share\\bk_finish.jpg"), 1u);
    EXPECT_EQ(PageFile(".slide.scr"), "x"); // scripts are written in either mode
}

// A pack many times larger than the reader's buffer, with tables and pictures of every size
// around its block edges: every stored picture keeps exactly its own bytes.
TEST_F(PackReadTest, LargePacksReadEveryEntryWhole)
{
    LoadCatalogue("<type:km><id:1>\n");
    // 33 is the length of the picture header built below. Most of the others sit on or one byte
    // either side of a power of two, where a buffered reader changes blocks.
    const size_t sizes[] = { 33, 37, 4096, 16383, 16385, 65535, 65537, 200000 };
    uint32_t seed = 7;
    // The header of a 1 x 1 PNG (33 bytes: the store keeps pictures only), then noise.
    const std::string head = std::string("\x89PNG\r\n\x1A\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 29) + "crc!";
    // A fixed seed makes the noise the same in each run. Sizes below the header's 33 bytes are
    // raised to 33, so an entry is never too short to be taken for a picture.
    auto bytes = [&](size_t n) {
        std::string out(std::max(n, head.size()), '\0');
        for (char& c : out) {
            seed = seed * 1103515245u + 12345u;
            c = char(seed >> 16);
        }
        return out.replace(0, head.size(), head);
    };
    std::map<std::string, std::string> expected;
    // Records the expected bytes under the key the store will use; the "big" part must match the
    // pack name given to Run.
    auto entry = [&](const std::string& name, size_t n) {
        std::string data = bytes(n);
        expected["big\\" + name] = data;
        return PackEntry::file(name, data);
    };
    std::vector<PackEntry> top, inner;
    for (int i = 0; i < 600; ++i)
        top.push_back(entry("p" + std::to_string(i) + ".jpg", sizes[size_t(i) % std::size(sizes)]));
    // Stepping by 3 through eight sizes still visits all of them. Dividing by 3 and adding 1 gives
    // other lengths, such as 200000 / 3 + 1 = 66667, while 33 / 3 + 1 = 12 is raised to 33.
    for (int i = 0; i < 400; ++i)
        inner.push_back(entry("q" + std::to_string(i) + ".jpg", sizes[size_t(i * 3) % std::size(sizes)] / 3 + 1));
    // Put in the middle, so the reader must jump to the nested table and then carry on correctly
    // with the remaining 300 top-level entries.
    top.insert(top.begin() + 300, PackEntry::folder_of("inner", std::move(inner)));

    auto r = Run(tool::build_pack(top, { tool::PackSignature::current, 1000 }), 1, "big.dat");
    ASSERT_TRUE(r.listOk);
    EXPECT_TRUE(r.extractOk);
    // Equal counts rule out extra pictures; the loop then finds each expected one. Files from the
    // folder have no folder name in their keys.
    ASSERT_EQ(g_pCurrentSubject->m_mapImages.size(), expected.size());
    for (const auto& [name, data] : expected) {
        auto it = g_pCurrentSubject->m_mapImages.find(name);
        ASSERT_NE(it, g_pCurrentSubject->m_mapImages.end()) << name;
        // Compared as a plain truth value, so a failure prints the name and not up to 200,000
        // bytes.
        EXPECT_TRUE(it->second->m_hData == std::vector<uint8_t>(data.begin(), data.end())) << name;
    }
}

// 60 entries naming one blob must not cost 60 copies of it: no more bytes are read from a pack
// than it holds, and past that the pack is refused (the question keeps what came before), however
// its pictures are read.
TEST_F(PackReadTest, EntriesNamingTheSameBytesReadNoMoreThanThePackHolds)
{
    // The padding makes the blob far larger than the table. After p0.jpg nearly the whole pack has
    // been read, and a second copy would bring the total to two blobs, more than the file's size,
    // so only the first picture arrives.
    const std::string blob = TestJpeg(800, 600) + std::string(200000, '\0');
    for (bool later : { false, true }) {
        SCOPED_TRACE(later ? "decoded later" : "decoded now");
        m_bDecodeLater = later;
        auto r = Run(SharedBytesPack(blob, 60));
        ASSERT_TRUE(r.listOk);
        EXPECT_FALSE(r.extractOk);
        EXPECT_EQ(r.pictures, std::vector<std::string> { "p0.jpg" });
    }
    EXPECT_NE(PageFile(".txt").find("entries name the same bytes"), std::string::npos);
}

TEST_F(PackReadTest, FlatLayout)
{
    std::vector<PackEntry> files;
    // The files are 1, 2 and 3 bytes long, so they start at 0, 1 and 3.
    for (int i = 0; i < 3; ++i)
        files.push_back(PackEntry::file("f" + std::to_string(i) + ".jpg", std::string(size_t(i + 1), char('a' + i))));
    std::vector<FileInfo> list;
    CExtractFiles flat(Write(tool::build_flat_pack(files, tool::PackSignature::file_list)));
    ASSERT_TRUE(flat.ReadFileListFlat(list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].m_strName, "f2.jpg");
    EXPECT_EQ(list[2].m_nOffset, 3u);
    EXPECT_EQ(list[2].m_nSize, 3u);
    // The flat reader refuses the current layout's trailer with a base, and more than 100 entries.
    std::vector<PackEntry> many(101, PackEntry::file("a", "b"));
    EXPECT_FALSE(CExtractFiles(Write(tool::build_flat_pack(many))).ReadFileListFlat(list));
    std::string odd = tool::build_flat_pack(files);
    // Swaps the 25-byte ending for 22 characters, the last of them a zero, and the length 0x16 =
    // 22. ReadFileList accepts this ending; the flat reader must not.
    odd.replace(odd.size() - 25, 25, std::string("This is a file list .\0", 22) + std::string("\x16\0\0\0", 4));
    EXPECT_FALSE(CExtractFiles(Write(odd)).ReadFileListFlat(list));
}

// Damaged packs fail cleanly: no huge allocations, no reads outside the file or the folder, no
// endless recursion, and what was extracted before the damage stays.
TEST_F(PackReadTest, DamagedPacksFailCleanly)
{
    std::string good = tool::build_pack({ PackEntry::file("slide.scr", "MoveTo 1,1\n"),
        PackEntry::folder_of("f", { PackEntry::file("a.jpg", TestBmp(1, 1)) }), PackEntry::file("b.jpg", TestBmp(1, 1)) });
    // Every truncation of the file fails while reading the list or while extracting.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        auto r = Run(good.substr(0, cut));
        EXPECT_FALSE(r.listOk && r.extractOk) << cut;
    }
    // Every single-byte change either reads or fails; none crashes or hangs.
    for (size_t at = 0; at < good.size(); ++at) {
        std::string bad = good;
        // XOR with a nonzero value always changes the byte. Nothing is asserted about the result,
        // since a changed picture name, for example, can still give a readable pack.
        bad[at] = char(bad[at] ^ 0xA5);
        Run(bad);
    }

    // Takes the entries in reading order and appends them in reverse, as the layout requires. The
    // base and count are written as given, so they need not agree with the data.
    auto withTable = [](std::string data, uint32_t base, std::vector<std::string> entries) {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            data += *it;
        tool::put_u32(data, base);
        tool::put_u32(data, uint32_t(entries.size()));
        data += "2C3RIJUEHUESAPSPPPOSA";
        tool::put_u32(data, 21);
        return data;
    };
    // Writes one raw table entry without checking it, so offset and size may point anywhere. Flag
    // 0x80 marks a folder.
    auto entry = [](uint32_t offset, uint32_t size, uint8_t flags, const std::string& name) {
        std::string e;
        tool::put_u32(e, offset);
        tool::put_u32(e, size);
        e += char(flags);
        e += name;
        tool::put_u32(e, uint32_t(name.size()));
        return e;
    };
    std::string jpeg = TestJpeg();
    // The list is readable in all but the count case, because offsets are not checked until
    // extraction. With base and offset both 0xFFFFFFFF and size 4, an end worked out in 32 bits
    // would wrap to 2 and look as if it lay inside the file. The count case claims 65535 entries
    // with no entry bytes behind it. Damaged pictures and folders fail without a box; unreadable
    // scripts show one.
    struct Case {
        const char* what;
        std::string bytes;
        bool listOk, extractOk;
        std::vector<std::string> boxes;
    } cases[] = {
        { "picture size beyond the file", withTable(jpeg, 0, { entry(0, 0xFFFFFF00, 0, "a.jpg") }), true, false, {} },
        { "picture offset beyond the file", withTable(jpeg, 0, { entry(0xFFFFFFF0, 4, 0, "a.jpg") }), true, false, {} },
        { "base beyond the file", withTable(jpeg, 0xFFFFFFFF, { entry(0xFFFFFFFF, 4, 0, "a.jpg") }), true, false, {} },
        { "script beyond the file", withTable("x", 0, { entry(0, 0x7FFFFFFF, 0, "slide.scr") }), true, false,
            { "读取slide.scr失败，请与技术支持联系！" } },
        { "course.ini beyond the file", withTable("x", 0, { entry(0, 5000, 0, "course.ini") }), true, false,
            { "读取course.ini失败，请与技术支持联系！" } },
        { "count larger than the bytes", [&] { std::string s = withTable("", 0, {}); s[4] = '\xff'; s[5] = '\xff'; return s; }(),
            false, false, {} },
        { "folder naming the whole file", withTable("", 0, { entry(0, 0, 0x80, "f") }), true, false, {} },
    };
    // Not const, because the pack's path is added to the expected boxes in place.
    for (auto& c : cases) {
        plat::clear_message_box_log();
        auto r = Run(c.bytes);
        EXPECT_EQ(bool(r.listOk), c.listOk) << c.what;
        EXPECT_EQ(bool(r.extractOk), c.extractOk) << c.what;
        // A box names the pack.
        for (std::string& box : c.boxes)
            box += "\n" + dir / "dat/tmdb/pack.dat";
        EXPECT_EQ(Boxes(), c.boxes) << c.what;
    }
}

TEST_F(PackReadTest, FoldersThatPointAtThemselvesOrNestTooDeepFail)
{
    // A folder whose nested table names the folder's own bytes again.
    std::string folderBody;
    // The folder's body is a 14-byte entry (4 + 4 + 1 + 1 + 4) followed by a base and a count, 22
    // bytes in all. The entry describes a folder at offset 0 of size 22, which is this same body,
    // so opening it finds the same folder again without end.
    std::string inner;
    tool::put_u32(inner, 0);          // offset
    tool::put_u32(inner, 0);          // size: patched below
    inner += char(0x80);
    inner += "f";
    tool::put_u32(inner, 1);
    folderBody = inner;
    tool::put_u32(folderBody, 0);     // nested base: the folder's start (0)
    tool::put_u32(folderBody, 1);     // one entry
    uint32_t folderSize = uint32_t(folderBody.size());
    // The size is known only once the body is complete, so it is written over bytes 4 to 7, behind
    // the offset. That changes no length, and 22 stays correct.
    folderBody.replace(4, 4, std::string(reinterpret_cast<const char*>(&folderSize), 4));
    std::string pack = folderBody;
    std::string top;
    tool::put_u32(top, 0);
    tool::put_u32(top, folderSize);
    top += char(0x80);
    top += "f";
    tool::put_u32(top, 1);
    pack += top;
    tool::put_u32(pack, 0);
    tool::put_u32(pack, 1);
    pack += "2C3RIJUEHUESAPSPPPOSA";
    tool::put_u32(pack, 21);
    auto r = Run(pack);
    // Listing reads only the top table, so the loop goes unnoticed until extraction follows the
    // folder.
    EXPECT_TRUE(r.listOk);
    EXPECT_FALSE(r.extractOk);

    // Folders nested deeper than the reader allows.
    PackEntry deepest = PackEntry::file("z.jpg", TestJpeg());
    // One folder more than kMaxDepth must fail, and exactly kMaxDepth must pass below. Both limits
    // follow the constant, so changing it needs no change here.
    for (int i = 0; i < CExtractFiles::kMaxDepth + 1; ++i)
        deepest = PackEntry::folder_of("d", { deepest });
    auto deep = Run(tool::build_pack({ deepest }));
    EXPECT_TRUE(deep.listOk);
    EXPECT_FALSE(deep.extractOk);
    PackEntry fits = PackEntry::file("z.jpg", TestJpeg());
    for (int i = 0; i < CExtractFiles::kMaxDepth; ++i)
        fits = PackEntry::folder_of("d", { fits });
    EXPECT_TRUE(Run(tool::build_pack({ fits })).extractOk);
}

TEST_F(PackReadTest, FolderNamesCreateNothing)
{
    auto before = std::filesystem::current_path();
    // Makes the test folder the current one, so that a folder made from a relative name would
    // appear where the checks below look for it.
    std::filesystem::current_path(dir.path());
    auto r = Run(tool::build_pack({ PackEntry::folder_of("..\\..\\escape", { PackEntry::file("a.jpg", TestJpeg()) }),
        PackEntry::folder_of("../up", { PackEntry::file("b.jpg", TestJpeg()) }) }));
    // The current folder belongs to the whole process, so it is put back before any check and
    // before the test's folder goes away.
    std::filesystem::current_path(before);
    EXPECT_TRUE(r.extractOk);
    EXPECT_EQ(r.pictures.size(), 2u);
    for (const char* p : { "notused", "../up", "up", "escape" })
        EXPECT_FALSE(qxvtest::exists(dir / p)) << p;
    // "../up" taken from the current folder would land beside the test folder, not inside it.
    EXPECT_FALSE(qxvtest::exists(std::filesystem::path(dir.path()).parent_path() / "up"));
}

} // namespace pack_test
