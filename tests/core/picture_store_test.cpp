#include "core/CExtractFiles.h"
#include "core/CVideo.h"
#include "core_fixture.h"
#include "lib/pack_writer.h"

namespace picture_store_test {

using tool::PackEntry;

// A PNG of w x h transparent pixels, deflated by hand (fixed codes: one literal, then copies of 258
// bytes), so that a picture of any size is made in a moment without its pixels.
std::string ZeroPng(int w, int h)
{
    struct Bits {
        std::string out;
        uint32_t acc { 0 };
        int n { 0 };
        void Put(uint32_t v, int count)
        {
            acc |= v << n;
            for (n += count; n >= 8; n -= 8, acc >>= 8)
                out += char(acc & 0xFF);
        }
        void Code(uint32_t code, int length) // Huffman codes go most significant bit first
        {
            for (int i = length - 1; i >= 0; --i)
                Put((code >> i) & 1, 1);
        }
    } z;
    const uint64_t raw = uint64_t(h) * (1 + uint64_t(w) * 4);
    z.out = "\x78\x01";
    z.Put(1, 1); // the last block,
    z.Put(1, 2); // with the fixed codes
    z.Code(0x30, 8); // the literal 0
    uint64_t left = raw - 1;
    for (; left >= 258; left -= 258) {
        z.Code(0xC5, 8); // length 258
        z.Code(0, 5);    // distance 1
    }
    for (; left > 0; --left)
        z.Code(0x30, 8);
    z.Code(0, 7); // end of block
    if (z.n > 0)
        z.Put(0, 8 - z.n);
    auto be32 = [](std::string& out, uint32_t v) {
        for (int i = 3; i >= 0; --i)
            out += char((v >> (8 * i)) & 0xFF);
    };
    be32(z.out, uint32_t(raw % 65521) << 16 | 1); // Adler-32 of zeros
    auto crc = [](const std::string& bytes) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
        }
        return ~c;
    };
    std::string png = "\x89PNG\r\n\x1A\n";
    auto chunk = [&](const char* type, const std::string& data) {
        be32(png, uint32_t(data.size()));
        std::string body = type + data;
        png += body;
        be32(png, crc(body));
    };
    std::string ihdr;
    be32(ihdr, uint32_t(w));
    be32(ihdr, uint32_t(h));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
    chunk("IHDR", ihdr);
    chunk("IDAT", z.out);
    chunk("IEND", "");
    return png;
}

class PictureStoreTest : public CoreTest {
protected:
    void WritePack(const std::string& name, std::vector<PackEntry> entries)
    {
        qxvtest::write_bytes(dir / ("dat/common/" + name), tool::build_pack(entries));
    }
};

TEST_F(PictureStoreTest, SharedPacksFillTheFirstSubjectsStore)
{
    WritePack("share.dat", { PackEntry::file("BK_Finish.JPG", TestJpeg(10, 8)), PackEntry::file("same.jpg", TestJpeg(1, 1)) });
    WritePack("TaskAndSM.DAT", { PackEntry::file("bk_sm.jpg", TestBmp(3, 2)), PackEntry::file("same.jpg", TestJpeg(2, 2)) });
    WritePack("notes.txt", { PackEntry::file("n.jpg", TestJpeg()) });
    std::filesystem::create_directories(dir / "dat/common/folder.dat");
    LoadCatalogue("<type:km><id:1>\n<type:km><id:2>\n");
    CKM* km = g_pCurrentSubject;
    EXPECT_TRUE(g_subjectList[1]->m_mapImages.empty());
    EXPECT_EQ(km->m_mapImages.size(), 4u);
    EXPECT_EQ(km->m_arrImages.size(), 4u); // the packs were read once, for the first subject
    auto finish = km->GetImage("share\\bk_finish.jpg");
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->size(), (plat::Size { 10, 8 }));
    auto sm = km->GetImage("TaskAndSM\\bk_sm.jpg");
    ASSERT_TRUE(sm);
    EXPECT_EQ(sm->width(), 3);
    EXPECT_EQ(km->GetImage("share\\same.jpg")->width(), 1);
    EXPECT_EQ(km->GetImage("taskandsm\\same.jpg")->width(), 2);
    EXPECT_FALSE(km->GetImage("bk_finish.jpg"));
    EXPECT_FALSE(km->GetImage("notes\\n.jpg"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PictureStoreTest, SmallPicturesAreDecodedOnceWithinABoundAndLargeOnesOnEveryCall)
{
    // Small: 4 x 4 and a tall menu pane (240 x 560); large: a frame (800 x 600).
    WritePack("share.dat", { PackEntry::file("bk.jpg", TestJpeg(4, 4, 0xFF00FF00)), PackEntry::file("bad.jpg", "garbage"),
                               PackEntry::file("big.jpg", TestJpeg(800, 600)), PackEntry::file("pane.jpg", TestJpeg(240, 560)) });
    LoadCatalogue("<type:km><id:1>\n");
    CKM* km = g_pCurrentSubject;
    plat::ImageRef a = km->GetImage("SHARE\\BK.JPG");
    plat::ImageRef b = km->GetImage("share\\bk.jpg");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(km->DecodedBytes(), 4u * 4u * 4u);
    EXPECT_FALSE(km->GetImage("share\\bad.jpg"));
    plat::ImageRef big = km->GetImage("share\\big.jpg");
    ASSERT_TRUE(big);
    EXPECT_NE(km->GetImage("share\\big.jpg").get(), big.get());
    EXPECT_EQ(km->DecodedBytes(), 4u * 4u * 4u);
    plat::ImageRef pane = km->GetImage("share\\pane.jpg");
    ASSERT_TRUE(pane);
    EXPECT_EQ(km->GetImage("share\\pane.jpg").get(), pane.get());
    EXPECT_EQ(km->DecodedBytes(), 4u * 4u * 4u + 240u * 560u * 4u);
    // Dropped by the store, a picture stays valid for the window that still shows it.
    km->ClearDecodedImages();
    EXPECT_EQ(km->DecodedBytes(), 0u);
    EXPECT_EQ(a->width(), 4);
    EXPECT_EQ(a->pixels().pixel(1, 1) & 0xFF00FF00, 0xFF00FF00u);
    EXPECT_NE(km->GetImage("share\\bk.jpg").get(), a.get());
}

TEST_F(PictureStoreTest, KeptPicturesStayWithinTheBoundLeastRecentlyUsedFirst)
{
    // 256 x 256 pictures: 256 KB each, so the bound holds kCacheBytes / 256 KB of them.
    const size_t each = 256u * 256u * 4u;
    const size_t fit = CKM::kCacheBytes / each;
    std::vector<PackEntry> entries;
    std::string jpeg = TestJpeg(256, 256);
    for (size_t i = 0; i <= fit; ++i)
        entries.push_back(PackEntry::file("p" + std::to_string(i) + ".jpg", jpeg));
    WritePack("m.dat", entries);
    LoadCatalogue("<type:km><id:1>\n");
    CKM* km = g_pCurrentSubject;
    plat::ImageRef first = km->GetImage("m\\p0.jpg");
    for (size_t i = 1; i < fit; ++i)
        ASSERT_TRUE(km->GetImage("m\\p" + std::to_string(i) + ".jpg"));
    EXPECT_EQ(km->DecodedBytes(), fit * each);
    EXPECT_EQ(km->GetImage("m\\p0.jpg"), first); // now the most recently used
    ASSERT_TRUE(km->GetImage("m\\p" + std::to_string(fit) + ".jpg")); // p1 makes room
    EXPECT_EQ(km->DecodedBytes(), fit * each);
    EXPECT_EQ(km->GetImage("m\\p0.jpg"), first);
    plat::ImageRef p2 = km->GetImage("m\\p2.jpg");
    EXPECT_EQ(km->GetImage("m\\p2.jpg"), p2);
    km->ReleaseDecodedImages();
    EXPECT_LE(km->DecodedBytes(), CKM::kCacheBytes);
}

TEST_F(PictureStoreTest, EachPackLoadsOrFailsOnItsOwnAndTheBoxNamesTheFile)
{
    WritePack("a.dat", { PackEntry::file("a.jpg", TestJpeg()) });
    qxvtest::write_bytes(dir / "dat/common/b.dat", "not a pack"); // a stray file with the extension
    WritePack("c.dat", { PackEntry::file("c.jpg", TestJpeg()) });
    LoadCatalogue("<type:km><id:1>\n<type:km><id:2>\n");
    EXPECT_TRUE(g_pCurrentSubject->GetImage("a\\a.jpg"));
    EXPECT_TRUE(g_pCurrentSubject->GetImage("c\\c.jpg"));
    std::string b = dir / "dat/common/b.dat";
    EXPECT_EQ(Boxes(), std::vector<std::string> { "读取文件列表失败，请与技术支持联系！\n" + b });

    Globals::FreeCatalogue();
    plat::clear_message_box_log();
    std::string okJpeg = TestJpeg();
    std::string broken = tool::build_pack({ PackEntry::file("ok.jpg", okJpeg), PackEntry::file("z.jpg", "zz") });
    // The last entry is written first, right after the data: make z.jpg's size run past the file.
    broken[okJpeg.size() + 2 + 4 + 3] = '\x7f';
    qxvtest::write_bytes(dir / "dat/common/b2.dat", broken);
    std::filesystem::remove(b);
    LoadCatalogue("<type:km><id:1>\n");
    EXPECT_TRUE(g_pCurrentSubject->GetImage("b2\\ok.jpg"));
    EXPECT_TRUE(g_pCurrentSubject->GetImage("c\\c.jpg"));
    EXPECT_EQ(Boxes(), std::vector<std::string> { "公共资源包已损坏，其中的部分图片无法使用，请与技术支持联系！\n" + dir / "dat/common/b2.dat" });
}

TEST_F(PictureStoreTest, TableLoadersFailCleanlyWithoutTheSpareConnection)
{
    CKM km;
    g_pSpareConnection = nullptr;
    km.LoadCommonImages();
    km.LoadVideoTable();
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_TRUE(km.m_mapImages.empty());

    OpenDatabase();
    db::Connection spare;
    ASSERT_TRUE(spare.open(dir / "oprecord.mdb"));
    g_pSpareConnection = &spare;
    plat::clear_message_box_log();
    km.LoadCommonImages();
    km.LoadVideoTable();
    EXPECT_EQ(Boxes(), (std::vector<std::string> { "数据为空", "数据为空" }));
    std::string jpeg = TestJpeg(5, 5);
    spare.execute("insert into tb_image(f_id,f_filename,f_image) values(0,'share\\x.jpg',?)",
        { db::Blob(jpeg.begin(), jpeg.end()) });
    spare.execute("insert into tb_video values(1,2,300,1,'v.wmv','第一讲')");
    km.LoadCommonImages();
    km.LoadVideoTable();
    EXPECT_EQ(km.GetImage("share\\x.jpg")->width(), 5);
    ASSERT_EQ(km.m_arrVideos.size(), 1u);
    EXPECT_EQ(km.m_arrVideos[0]->m_strDesc, "第一讲");
    EXPECT_EQ(km.m_arrVideos[0]->m_nLength, 300);
    spare.close();
    plat::clear_message_box_log();
    km.LoadVideoTable();
    EXPECT_EQ(Boxes().size(), 1u);
    g_pSpareConnection = nullptr;
    delete km.m_arrVideos[0];
}

// However many subjects the catalogue names, the shared packs are read once, into the first
// subject's store: each further subject line costs its own record and nothing more.
TEST_F(PictureStoreTest, TheSharedPacksAreReadOnceWhateverTheSubjectLines)
{
    WritePack("share.dat", { PackEntry::file("bk_finish.jpg", TestJpeg(800, 600)), PackEntry::file("a.jpg", TestJpeg()) });
    WritePack("menu_dvmain.dat", { PackEntry::file("btn_01_in.jpg", TestJpeg()) });
    std::string text;
    for (int i = 1; i <= 1000; ++i)
        text += "<type:km><id:" + std::to_string(i) + "><name:科目>\n";
    const int loadsBefore = CKM::s_nCommonPackLoads;
    LoadCatalogue(text);
    EXPECT_EQ(CKM::s_nCommonPackLoads - loadsBefore, 1);
    ASSERT_EQ(g_subjectList.size(), 1000u);
    EXPECT_EQ(g_pCurrentSubject, g_subjectList[0]);
    EXPECT_EQ(g_pCurrentSubject->m_arrImages.size(), 3u);
    EXPECT_EQ(g_pCurrentSubject->GetImage("share\\bk_finish.jpg")->size(), (plat::Size { 800, 600 }));
    size_t otherRecords = 0;
    for (CKM* km : g_subjectList)
        otherRecords += km == g_pCurrentSubject ? 0 : km->m_arrImages.size();
    EXPECT_EQ(otherRecords, 0u);
    // Reading them again replaces what the store held.
    g_pCurrentSubject->LoadCommonPacks();
    EXPECT_EQ(g_pCurrentSubject->m_arrImages.size(), 3u);
    EXPECT_TRUE(Boxes().empty());
}

// A shared pack's entries may all name the same bytes: no more is read from a pack than it holds,
// so the pack is refused there and what came before it is kept.
TEST_F(PictureStoreTest, EntriesNamingTheSameBytesReadNoMoreThanThePackHolds)
{
    std::string blob = TestJpeg(8, 6) + std::string(100000, '\0'); // a picture, and bytes after its end
    qxvtest::write_bytes(dir / "dat/common/share.dat", SharedBytesPack(blob, 1000));
    WritePack("z.dat", { PackEntry::file("after.jpg", TestJpeg()) });
    LoadCatalogue("<type:km><id:1>\n");
    CKM* km = g_pCurrentSubject;
    size_t bytes = 0;
    for (const auto& record : km->m_arrImages)
        if (record->m_strName.starts_with("share\\"))
            bytes += record->m_hData.size();
    EXPECT_LE(bytes, std::filesystem::file_size(dir / "dat/common/share.dat"));
    EXPECT_EQ(km->m_mapImages.count("share\\p0.jpg"), 1u);
    EXPECT_EQ(km->m_mapImages.count("share\\p1.jpg"), 0u);
    EXPECT_TRUE(km->GetImage("share\\p0.jpg"));
    EXPECT_TRUE(km->GetImage("z\\after.jpg"));
    EXPECT_EQ(Boxes(), std::vector<std::string> { "公共资源包已损坏，其中的部分图片无法使用，请与技术支持联系！\n" + dir / "dat/common/share.dat" });
}

// Every shared picture is shown in a frame: one larger than a frame, one whose data is too short
// for the size it declares, and bytes that are no picture are left out of the store when the pack
// is read (nothing decoded), the pack is named once, and its other pictures are kept. Records
// that reach the store some other way are held to the same bound when asked for.
TEST_F(PictureStoreTest, PicturesLargerThanAFrameOrShortOfTheirDataAreRefusedUndecoded)
{
    const std::string huge = ZeroPng(8192, 8192); // 64 Mi pixels, 1.7 MB of file
    const std::string frame = ZeroPng(800, 600);
    const std::string cut = frame.substr(0, 1000); // declares 800 x 600; 1,000 bytes cannot hold it
    std::string jpegHead = TestJpeg(8192, 16); // a JPEG's headers, of a picture 8192 wide
    ASSERT_GT(frame.size(), 1000u);
    struct Case {
        const char* name;
        std::string bytes;
        bool kept;
    } cases[] = {
        { "frame.jpg", frame, true },
        { "pane.jpg", TestJpeg(240, 560), true },
        { "huge.jpg", huge, false },
        { "wide.jpg", TestJpeg(801, 20), false },
        { "tall.jpg", TestBmp(2, 601), false },
        { "cut.jpg", cut, false },
        { "head.jpg", jpegHead.substr(0, 700), false },
        { "text.jpg", "not a picture", false },
    };
    std::vector<PackEntry> entries;
    for (const Case& c : cases)
        entries.push_back(PackEntry::file(c.name, c.bytes));
    WritePack("share.dat", entries);
    LoadCatalogue("<type:km><id:1>\n");
    CKM* km = g_pCurrentSubject;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string key = std::string("share\\") + c.name;
        EXPECT_EQ(km->m_mapImages.count(key), c.kept ? 1u : 0u);
        EXPECT_EQ(bool(km->GetImage(key)), c.kept);
    }
    EXPECT_EQ(km->GetImage("share\\frame.jpg")->size(), (plat::Size { 800, 600 }));
    EXPECT_EQ(Boxes(), std::vector<std::string> { "公共资源包已损坏，其中的部分图片无法使用，请与技术支持联系！\n" + dir / "dat/common/share.dat" });
    EXPECT_NE(PageFile(".txt").find("6 picture(s) left out of the store, the first huge.jpg: 8192x8192 is larger than a frame"),
        std::string::npos)
        << PageFile(".txt");

    for (const Case& c : cases) {
        auto record = std::make_unique<CDBImage>();
        record->m_strName = std::string("other\\") + c.name;
        record->m_hData.assign(c.bytes.begin(), c.bytes.end());
        record->m_bHasData = true;
        km->AddStoredImage(std::move(record));
        EXPECT_EQ(bool(km->GetImage(std::string("other\\") + c.name)), c.kept) << c.name;
    }
}

TEST_F(PictureStoreTest, PictureFiles)
{
    qxvtest::write_bytes(dir / "empty.jpg", "");
    qxvtest::write_bytes(dir / "text.jpg", "hello");
    qxvtest::write_bytes(dir / "ok.bmp", TestBmp(3, 2));
    EXPECT_FALSE(Globals::LoadPictureFile(dir / "missing.jpg"));
    EXPECT_FALSE(Globals::LoadPictureFile(dir / "empty.jpg"));
    EXPECT_FALSE(Globals::LoadPictureFile(dir / "text.jpg"));
    auto ok = Globals::LoadPictureFile(dir / "ok.bmp");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->size(), (plat::Size { 3, 2 }));
}

} // namespace picture_store_test
