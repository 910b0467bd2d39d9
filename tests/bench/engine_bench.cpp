// Opening a question and switching frames, measured against what they cannot avoid: opening a
// 14-frame pack through to frame 1 shown, and through every frame, next to the decoding of its
// pictures alone on one core; and a frame switch made by a click on the frame.
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "platform/base/codepage.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/image.h"
#include "platform/runtime/driver.h"
#include "platform/runtime/runtime.h"
#include "question_bench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kFrames = 14;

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

// The stage with the pack and the finish picture.
struct Fixture : bench::QuestionStage {
    Fixture()
        : QuestionStage(QuestionClassOf<NextFrameQuestion>)
    {
        qxvtest::FramePack pack;
        pack.frames = kFrames;
        pack.lines.assign(kFrames, 2);
        pack.line_text = [](int m) { return std::string(m == 1 ? "方法一" : "方法二"); };
        for (int n = 1; n <= kFrames; ++n) {
            pictures.push_back(FramePicture(n));
            pack.extra += "focus_" + std::to_string(n) + "=<(255,0,0),4,10,20,110,60>\r\n";
        }
        pack.picture = [this](int k) { return pictures[size_t(k - 1)]; };
        qxvtest::write_frame_pack(PackPath(), pack);
        finish = qxvtest::solid_jpeg(300, 80, plat::rgb(0, 200, 0));
        qxvtest::add_stored_picture(subject, "share\\bk_finish.jpg", finish);
    }

    std::vector<std::string> pictures;
    std::string finish;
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

// Opens the question through to frame 1 on the screen, then goes on through every frame up to
// `last`, each on the screen, as fast as the program allows: the frames reached before their
// pictures are decoded wait for them. The question's deletion is not timed.
void OpenThroughFrames(benchmark::State& state, int last)
{
    plat::Driver drv;
    Fixture fx;
    for (auto _ : state) {
        CFrameMgr* q = fx.Open();
        benchmark::DoNotOptimize(plat::screen().pixel(400, 300));
        for (int n = 2; n <= last; ++n) {
            q->NextFrame();
            plat::run_until_idle();
            benchmark::DoNotOptimize(plat::screen().pixel(400, 300));
        }
        state.PauseTiming();
        if (q->m_nCurFrame != last)
            state.SkipWithError("the last frame was not reached");
        CFrameMgr::DeleteQuestion(q);
        plat::run_until_idle();
        state.ResumeTiming();
    }
}

// CreateQuestion through to frame 1 painted on the screen, then the question's deletion.
void BM_CreateQuestion14FramesToFrame1(benchmark::State& state) { OpenThroughFrames(state, 1); }
BENCHMARK(BM_CreateQuestion14FramesToFrame1)->Unit(benchmark::kMillisecond);

// CreateQuestion through to frame 1 on the screen and straight on through every other frame to the
// last.
void BM_OpenAndStepThroughAllFrames(benchmark::State& state) { OpenThroughFrames(state, kFrames); }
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

// The same click to a frame shown for the first time, as the learner makes it: each timed click
// moves on to a frame not shown before, after a pause in which the question readies what it readies
// while the learner looks (the pictures decoded, the next frame's pixels taken).
void BM_FirstFrameSwitchByClick(benchmark::State& state)
{
    plat::Driver drv;
    Fixture fx;
    CFrameMgr* q = nullptr;
    auto pause = [&] {
        drv.advance(600); // no double click
        // The pictures are decoded on a thread of their own; the learner's look gives it time.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        plat::run_until_idle();
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (!q || q->m_nCurFrame >= kFrames) {
            if (q)
                CFrameMgr::DeleteQuestion(q);
            q = fx.Open();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        pause();
        state.ResumeTiming();
        drv.click({ 400, 300 });
        benchmark::DoNotOptimize(plat::screen().pixel(400, 300));
    }
    if (q)
        CFrameMgr::DeleteQuestion(q);
}
BENCHMARK(BM_FirstFrameSwitchByClick)->Unit(benchmark::kMicrosecond)->Iterations(26);

} // namespace
