// Application core: loading the catalogue with its states from the database (target: under 20 ms
// for 400 questions), and reading a 14-frame question pack with its pictures decoded (target:
// within 1.3 times the time of decoding the same 14 JPEG frames alone).
#include "core/CExtractFiles.h"
#include "core/CKM.h"
#include "core/Globals.h"
#include "db/schema.h"
#include "lib/pack_writer.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "platform/draw/image.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The process id in the name keeps two runs at once apart, and `what` keeps the benchmarks of one
// process apart. The subfolders are made here because the callers write straight into dat/tmdb;
// each caller removes the whole folder at its end.
std::string MakeFolder(const char* what)
{
    auto p = std::filesystem::temp_directory_path() / (std::string("qxv-core-bench-") + what + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p / "pf_blue");
    std::filesystem::create_directories(p / "dat/tmdb");
    return p.string();
}

// A catalogue as the content generator writes it: one subject, 20 chapters of 4 knowledge points,
// 400 questions, 40 videos and 10 papers of 40 entries; with a state row for every record.
void WriteCatalogueAndStates(const std::string& folder)
{
    std::string text = "<type:km><id:1><name:图像处理><version:1>\n";
    for (int zj = 1; zj <= 20; ++zj) {
        text += "<type:zj><kmid:1><zjid:" + std::to_string(zj) + "><name:第" + std::to_string(zj) + "章>\n";
        for (int zsd = 1; zsd <= 4; ++zsd)
            text += "<type:zsd><kmid:1><zjid:" + std::to_string(zj) + "><id:" + std::to_string(zsd)
                + "><require:1><desc:知识点说明文字>\n";
    }
    // Ids run from 1001 to 1400, twenty to a chapter, with the points cycling 1 to 4: i = 25 gives
    // question 1026 in chapter 2, point 2. The state rows below use the same formulas, so change
    // both together.
    for (int i = 0; i < 400; ++i)
        text += "<type:tm><tmid:" + std::to_string(1001 + i) + "><kmid:1><zjid:" + std::to_string(1 + i / 20)
            + "><zsdid:" + std::to_string(1 + i % 4) + "><diff:1><disabled:1><jifen:1><zsddesc:打开文件><tmdesc:打开图像文件<BR>并按要求保存为指定格式>\n";
    for (int i = 0; i < 40; ++i)
        text += "<type:video><kmid:1><zjid:" + std::to_string(1 + i / 2) + "><filename:" + std::to_string(i)
            + ".wmv><length:300><jifen:1><desc:第一讲>\n";
    // The step 11 shares no factor with 400, so the 40 entries of a paper are all different
    // questions, and the remainder keeps each id within 1001 to 1400. Paper 1, entry 1 gives 48,
    // which is question 1049.
    for (int t = 1; t <= 10; ++t)
        for (int k = 1; k <= 40; ++k)
            text += "<type:test><kmid:1><testid:" + std::to_string(t) + "><tmindex:" + std::to_string(k) + "><tmid:"
                + std::to_string(1001 + (t * 37 + k * 11) % 400) + ">\n";
    // The text is built in UTF-8 and turned into GBK once, as a whole, just before it is written.
    plat::write_file(folder + "/dat/tmdb/0000.dat", plat::utf8_to_gbk(text));

    db::create_template_database(folder + "/oprecord.mdb");
    db::Connection conn;
    conn.open(folder + "/oprecord.mdb");
    // One transaction spans all 450 inserts. It is declared after the connection and so is
    // destroyed before it.
    db::Transaction t(conn);
    for (int i = 0; i < 400; ++i)
        conn.execute("insert into tb_st_tm(f_userid,f_kmid,f_zjid,f_zsdid,f_id,f_status) values('default',1,?,?,?,2)",
            { 1 + i / 20, 1 + i % 4, 1001 + i });
    // The file names repeat those of the catalogue's video records, 0.wmv to 39.wmv.
    for (int i = 0; i < 40; ++i)
        conn.execute("insert into tb_st_video(f_userid,f_kmid,f_filename,f_lastchange,f_timeused,f_startpos,f_endpos,"
                     "f_status) values('default',1,?,1367806272,100,0,298,1)",
            { std::to_string(i) + ".wmv" });
    // Without a column list the values must follow the table's own column order, so a change to
    // tb_st_test has to be carried over here. The loop's t hides the transaction of the same name.
    for (int t = 1; t <= 10; ++t)
        conn.execute("insert into tb_st_test values('default',1,?,1367806272,1520,85)", { t });
}

// Builds the folder and database untimed, then times the catalogue load followed by the three
// status loads, through the program's global state. That state is put back at the end, since other
// benchmarks run in the same process.
void BM_LoadCatalogueWithDatabaseStates(benchmark::State& state)
{
    std::string folder = MakeFolder("catalogue");
    WriteCatalogueAndStates(folder);
    g_strAppDir = folder;
    Globals::OpenConnection();
    for (auto _ : state) {
        Globals::LoadKMFromXML();
        Globals::loadVideoStatus();
        Globals::loadTMStatus();
        Globals::loadTestStatus();
        benchmark::DoNotOptimize(g_questionList.size());
        // Freeing is kept out of the measured time, and it has to happen in each iteration so that
        // the next load does not start on top of the previous catalogue.
        state.PauseTiming();
        Globals::FreeCatalogue();
        state.ResumeTiming();
    }
    // The connection is closed before the folder that holds its database is deleted.
    Globals::CloseConnection();
    g_pConnection = nullptr;
    g_strAppDir.clear();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadCatalogueWithDatabaseStates)->Unit(benchmark::kMillisecond);

// Frames with some structure, so the coder has real work: gradients, bands and a grid.
std::vector<std::string> MakeFrames()
{
    std::vector<std::string> frames;
    for (int f = 0; f < 14; ++f) {
        plat::Surface s(800, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                // The frame number shifts the red ramp by 13 a frame, so no two frames are alike;
                // the mask wraps it within a byte. At x = 799 in frame 13, 254 + 169 = 423 becomes
                // 167.
                uint32_t r = uint32_t((x * 255 / 800 + f * 13) & 0xFF);
                uint32_t g = uint32_t((y * 255 / 600) & 0xFF);
                uint32_t b = ((x / 16 + y / 16) % 2) ? 0xE0 : 0x30;
                if (x % 100 == 0 || y % 75 == 0)
                    r = g = b = 0;
                s.set_pixel(x, y, 0xFF000000 | r << 16 | g << 8 | b);
            }
        frames.push_back(plat::encode_jpeg(s, 85));
    }
    return frames;
}

// Encodes the frames on the first call and keeps them until the program ends. Both picture
// benchmarks take their bytes from here, which makes their times comparable.
const std::vector<std::string>& Frames()
{
    static const std::vector<std::string> frames = MakeFrames();
    return frames;
}

// The baseline: the same frames decoded straight from memory, all kept until the end of the
// iteration as a question keeps them.
void BM_DecodeFourteenFrames(benchmark::State& state)
{
    // Fetched before the loop, so the first call's encoding is not timed.
    const auto& frames = Frames();
    for (auto _ : state) {
        std::vector<plat::ImageRef> pictures;
        for (const auto& f : frames)
            pictures.push_back(
                plat::decode_image(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(f.data()), f.size())).image);
        benchmark::DoNotOptimize(pictures.size());
    }
}
BENCHMARK(BM_DecodeFourteenFrames)->Unit(benchmark::kMillisecond);

// Writes the pack once, then in each iteration opens it anew, reads its file list and extracts
// every entry, collecting the pictures through a callback. The pictures are released inside the
// timed loop, as in the baseline.
void BM_ExtractFourteenFramePack(benchmark::State& state)
{
    std::string folder = MakeFolder("pack");
    g_strAppDir = folder;
    std::vector<tool::PackEntry> entries;
    std::string ini = "[Course]\n";
    for (int f = 1; f <= 14; ++f)
        ini += "backG_" + std::to_string(f) + "=bk_" + std::to_string(f) + ".jpg\n";
    entries.push_back(tool::PackEntry::file("course.ini", ini));
    entries.push_back(tool::PackEntry::file("slide.scr", "MoveTo 100,200\nLeftClick 0\n"));
    // Pack names count from 1 and the frames from 0: bk_1.jpg holds Frames()[0], matching the
    // backG_1 line of the ini.
    for (int f = 0; f < 14; ++f)
        entries.push_back(tool::PackEntry::file("bk_" + std::to_string(f + 1) + ".jpg", Frames()[size_t(f)]));
    std::string path = folder + "/dat/tmdb/1001.dat";
    tool::write_pack(path, entries);
    for (auto _ : state) {
        // Declared before the extractor, so it outlives the callback that holds a reference to it.
        std::vector<std::unique_ptr<CDBImage>> pictures;
        CExtractFiles extract(path);
        std::vector<FileInfo> list;
        extract.ReadFileList(list);
        // Has to be set before ExtractAll runs; each picture's ownership moves into the vector.
        extract.m_fnAddQuestionPicture = [&](std::unique_ptr<CDBImage> image) { pictures.push_back(std::move(image)); };
        extract.ExtractAll(list, "notused");
        benchmark::DoNotOptimize(pictures.size());
    }
    g_strAppDir.clear();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ExtractFourteenFramePack)->Unit(benchmark::kMillisecond);

} // namespace
