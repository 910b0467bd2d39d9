// Opening a question and switching frames, measured against what they cannot avoid: opening a
// 14-frame pack through to frame 1 shown, and through every frame, next to the decoding of its
// pictures alone on one core; and a frame switch made by a click on the frame.
#include "core/CKM.h"
#include "core/Globals.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "engine/CFrameMgr.h"
#include "engine/CQuestionFactory.h"
#include "lib/pack_writer.h"
#include "platform/codepage.h"
#include "platform/driver.h"
#include "platform/image.h"
#include "platform/msgbox.h"
#include "platform/runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFrames = 14;
constexpr int kQuestion = 1001;

// A frame picture with some detail, so that decoding costs what a real one does.
std::string FramePicture(int seed)
{
    plat::Surface s(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            uint8_t r = uint8_t((x * 3 + seed * 40) ^ (y / 3));
            uint8_t g = uint8_t((y * 2 + x / 7) + seed * 13);
            uint8_t b = uint8_t(((x / 40 + y / 30) % 2) * 160 + seed);
            s.set_pixel(x, y, plat::argb(r, g, b));
        }
    return plat::encode_jpeg(s, 85);
}

class NextFrameQuestion : public CFrameMgr {
public:
    void SetupFrame(int n) override
    {
        if (n >= 1 && n <= int(m_arrFrames.size()))
            m_arrFrames[size_t(n - 1)]->m_pFrame->m_pfnLButtonDownHook = [] {
                CFrameMgr* q = g_pCurrentQuestion;
                q->m_nCurFrame < q->m_nFrameCount ? q->NextFrame() : q->GoToFrame(1);
                return 0;
            };
    }
};

class Owner : public plat::Window {
};

// A program folder with the pack, a subject with the finish picture, and the test class.
struct Fixture {
    Fixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qxv-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        g_strAppDir = dir;
        std::filesystem::create_directories(dir + "/pf_blue");
        std::filesystem::create_directories(dir + "/dat/tmdb");
        std::string course = "[Course]\r\n";
        std::vector<tool::PackEntry> entries;
        for (int n = 1; n <= kFrames; ++n) {
            std::string s = std::to_string(n);
            course += "backG_" + s + "=bk" + s + ".jpg\r\nTISHI_" + s + "=20,30,0,0\r\nTISHI_" + s
                + "_LC=2\r\nTISHI_" + s + "_LINE_1=(255,0,0),方法一\r\nTISHI_" + s + "_LINE_2=(255,0,0),方法二\r\n"
                + "focus_" + s + "=<(255,0,0),4,10,20,110,60>\r\n";
            pictures.push_back(FramePicture(n));
            entries.push_back(tool::PackEntry::file("bk" + s + ".jpg", pictures.back()));
        }
        entries.insert(entries.begin(), tool::PackEntry::file("course.ini", plat::utf8_to_gbk(course)));
        tool::write_pack(dir + "/dat/tmdb/1001.dat", entries);
        finish = plat::encode_jpeg(plat::Surface(300, 80, plat::argb(0, 200, 0)), 90);
        auto record = std::make_unique<CDBImage>();
        record->m_strName = "share\\bk_finish.jpg";
        record->m_hData.assign(finish.begin(), finish.end());
        record->m_bHasData = true;
        subject.AddStoredImage(std::move(record));
        g_pCurrentSubject = &subject;
        AddQuestionClass(kQuestion, QuestionClassOf<NextFrameQuestion>);
        plat::CreateParams p;
        p.handler = &owner;
        p.style = plat::WS_POPUP | plat::WS_VISIBLE;
        p.rect = { 0, 0, 1000, 700 };
        plat::create_window(p);
    }
    ~Fixture()
    {
        owner.destroy_window();
        g_pCurrentSubject = nullptr;
        ClearQuestionClasses();
        std::filesystem::remove_all(dir);
        g_strAppDir.clear();
    }
    CFrameMgr* Open()
    {
        CFrameMgr* q = CreateQuestion(&owner, 0, 2, 1, kQuestion);
        q->SetOwner(&owner);
        q->StartQuestion();
        plat::run_until_idle();
        return q;
    }

    std::string dir;
    std::vector<std::string> pictures;
    std::string finish;
    CKM subject;
    Owner owner;
};

// The decoding every opening needs: the 14 frame pictures and the finish picture, kept until all
// are decoded, as an open question keeps them.
void BM_DecodeQuestionPictures(benchmark::State& state)
{
    plat::Driver drv;
    Fixture fx;
    for (auto _ : state) {
        std::vector<plat::ImageRef> held;
        for (const std::string& p : fx.pictures)
            held.push_back(plat::decode_image({ reinterpret_cast<const uint8_t*>(p.data()), p.size() }).image);
        held.push_back(plat::decode_image({ reinterpret_cast<const uint8_t*>(fx.finish.data()), fx.finish.size() }).image);
        benchmark::DoNotOptimize(held.data());
        state.PauseTiming();
        held.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DecodeQuestionPictures)->Unit(benchmark::kMillisecond);

// CreateQuestion through to frame 1 painted on the screen, then the question's deletion.
void BM_CreateQuestion14FramesToFrame1(benchmark::State& state)
{
    plat::Driver drv;
    Fixture fx;
    for (auto _ : state) {
        CFrameMgr* q = fx.Open();
        benchmark::DoNotOptimize(plat::screen().pixel(400, 300));
        state.PauseTiming();
        CFrameMgr::DeleteQuestion(q);
        plat::run_until_idle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateQuestion14FramesToFrame1)->Unit(benchmark::kMillisecond);

// CreateQuestion through to frame 1 on the screen and straight on through every other frame to the
// last, each on the screen, as fast as the program allows: the frames reached before their pictures
// are decoded wait for them.
void BM_OpenAndStepThroughAllFrames(benchmark::State& state)
{
    plat::Driver drv;
    Fixture fx;
    for (auto _ : state) {
        CFrameMgr* q = fx.Open();
        benchmark::DoNotOptimize(plat::screen().pixel(400, 300));
        for (int n = 2; n <= kFrames; ++n) {
            q->NextFrame();
            plat::run_until_idle();
            benchmark::DoNotOptimize(plat::screen().pixel(400, 300));
        }
        state.PauseTiming();
        if (q->m_nCurFrame != kFrames)
            state.SkipWithError("the last frame was not reached");
        CFrameMgr::DeleteQuestion(q);
        plat::run_until_idle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndStepThroughAllFrames)->Unit(benchmark::kMillisecond);

// A click on the frame whose hook moves to the next frame, through to the new frame on the screen.
void BM_FrameSwitchByClick(benchmark::State& state)
{
    plat::Driver drv;
    Fixture fx;
    CFrameMgr* q = fx.Open();
    // Every frame shown once, so the measured switches are the common case (set up before).
    for (int i = 0; i < kFrames; ++i)
        drv.click({ 400, 300 }).advance(600);
    for (auto _ : state) {
        drv.click({ 400, 300 });
        benchmark::DoNotOptimize(plat::screen().pixel(400, 300));
        state.PauseTiming();
        drv.advance(600); // no double click
        state.ResumeTiming();
    }
    CFrameMgr::DeleteQuestion(q);
}
BENCHMARK(BM_FrameSwitchByClick)->Unit(benchmark::kMicrosecond);

} // namespace
