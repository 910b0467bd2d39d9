#include "core/CVideo.h"
#include "core_fixture.h"
#include "lib/pack_writer.h"

namespace picture_store_test {

using tool::PackEntry;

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
    EXPECT_EQ(km->m_arrImages.size(), 8u); // every subject line read the packs again; all records kept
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
    LoadCatalogue("<type:km><id:1>\n<type:km><id:2>\n"); // every subject line reads the packs again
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
