// A question's pictures decoded on worker threads: frames reached before their pictures are ready,
// pictures that cannot be decoded, and questions deleted or replaced while the workers run (these
// are the paths the sanitizer build checks).
#include "engine/CPictureQueue.h"
#include "engine_fixture.h"

#include <span>

namespace picture_queue_test {

using namespace enginetest;

std::vector<uint8_t> Bytes(const std::string& s)
{
    return { s.begin(), s.end() };
}

plat::Pixel ScreenAt(int x, int y)
{
    return plat::screen().pixel(x, y);
}

int Red(plat::Pixel p)
{
    return int((p >> 16) & 0xFF);
}

TEST(PictureQueueTest, GivesEveryPictureWhateverThreadDecodesIt)
{
    std::string good = Jpeg(64, 48, plat::rgb(200, 10, 10));
    // A header that reads but picture data cut short: found, and no picture.
    std::string cut = Jpeg(64, 48, plat::rgb(10, 200, 10));
    cut.resize(cut.size() / 2);
    for (int threads : { 0, 1, 4 }) {
        CPictureQueue queue;
        for (int i = 0; i < 12; ++i)
            queue.Add("p" + std::to_string(i) + ".jpg", Bytes(good));
        queue.Add("cut.jpg", Bytes(cut));
        queue.Add("ready.jpg", {}, std::make_shared<const plat::Image>(plat::Surface(3, 2)));
        queue.SetOrder({ "p11.jpg", "nothing.jpg", "p3.jpg" });
        queue.Start(threads);
        EXPECT_TRUE(queue.Has("cut.jpg"));
        EXPECT_FALSE(queue.Has("nothing.jpg"));
        EXPECT_FALSE(queue.Get("nothing.jpg")) << threads;
        EXPECT_FALSE(queue.Get("cut.jpg")) << threads;
        EXPECT_EQ(queue.Get("ready.jpg")->size(), (plat::Size { 3, 2 }));
        for (int i = 11; i >= 0; --i) {
            plat::ImageRef a = queue.Get("p" + std::to_string(i) + ".jpg");
            ASSERT_TRUE(a) << threads << " " << i;
            EXPECT_EQ(a->size(), (plat::Size { 64, 48 }));
            EXPECT_EQ(queue.Get("p" + std::to_string(i) + ".jpg"), a) << "decoded once";
            EXPECT_TRUE(queue.IsReady("p" + std::to_string(i) + ".jpg"));
        }
    }
}

TEST(PictureQueueTest, CancelledOrDestroyedWhileDecodingStillAnswersOnTheAskingThread)
{
    std::string frame = Jpeg(800, 600, plat::rgb(30, 60, 90));
    for (int round = 0; round < 3; ++round) {
        auto queue = std::make_unique<CPictureQueue>();
        for (int i = 0; i < 20; ++i)
            queue->Add(std::to_string(i), Bytes(frame));
        queue->Start(4);
        if (round == 0)
            continue; // destroyed at once, workers mid-picture
        queue->Cancel();
        queue->Cancel();
        // Nothing was asked for: the workers went no further than the window ahead.
        size_t ready = 0;
        for (int i = 0; i < 20; ++i)
            ready += queue->IsReady(std::to_string(i)) ? 1 : 0;
        EXPECT_LE(ready, CPictureQueue::kAhead);
        // Nothing new starts after the cancel, but every picture can still be had.
        for (int i = 0; i < 20; i += round)
            ASSERT_TRUE(queue->Get(std::to_string(i))) << i;
    }
}

TEST_F(EngineTest, AFrameReachedBeforeItsPictureIsDecodedShowsItAfterWaiting)
{
    WriteFrames(12);
    ASSERT_TRUE(OpenQuestion());
    // Sized from the picture's header before the picture itself is there.
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(plat::get_window_rect(Frame(n)->hwnd()), (plat::Rect { 0, 2, 800, 602 })) << n;
    q->StartQuestion();
    q->GoToFrame(12);
    drv.run();
    EXPECT_FALSE(q->m_arrFrames[11]->m_bPicturesPending);
    ASSERT_TRUE(Frame(12)->m_hBkBitmap);
    EXPECT_NEAR(Red(ScreenAt(400, 302)), 240, 3);
    for (int n = 11; n >= 1; --n) {
        q->GoToFrame(n);
        drv.run();
        EXPECT_NEAR(Red(ScreenAt(400, 302)), 20 * n, 3) << n;
        EXPECT_EQ(Frame(n)->m_hBkBitmap, q->GetSharePicture("BK" + std::to_string(n) + ".JPG"));
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(EngineTest, AFramePictureWhoseDataIsCutShowsTheFrameWithoutIt)
{
    std::string cut = Jpeg(640, 480, plat::rgb(250, 250, 0));
    cut.resize(cut.size() / 2);
    WritePack("[Course]\r\nbackG_1=bk1.jpg\r\nbackG_2=bk2.jpg\r\nbackG_3=bk3.jpg\r\n", {},
        { { "bk1.jpg", Jpeg(800, 600, plat::rgb(20, 40, 60)) }, { "bk2.jpg", cut },
            { "bk3.jpg", Jpeg(800, 600, plat::rgb(60, 40, 60)) } });
    ASSERT_TRUE(OpenQuestion());
    EXPECT_EQ(q->m_nFrameCount, 3);
    EXPECT_EQ(plat::get_window_rect(Frame(2)->hwnd()), (plat::Rect { 0, 2, 640, 482 }));
    q->StartQuestion();
    q->NextFrame();
    drv.run();
    EXPECT_EQ(q->m_nCurFrame, 2);
    EXPECT_FALSE(Frame(2)->m_hBkBitmap);
    EXPECT_NE(Red(ScreenAt(300, 200)), 250);
    q->NextFrame();
    drv.run();
    EXPECT_NEAR(Red(ScreenAt(400, 302)), 60, 3);
}

TEST_F(EngineTest, AQuestionDeletedOrReplacedWhileItsPicturesDecodeLeavesNothingBehind)
{
    WriteFrames(14);
    // Deleted straight after the build, with every worker busy.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(OpenQuestion());
        CloseQuestion();
    }
    // Replaced by the next one, as the players do.
    for (int i = 0; i < 3; ++i) {
        CFrameMgr* first = CreateQuestion(&player, 0, 2, 1, kQuestion);
        ASSERT_TRUE(first);
        first->StartQuestion();
        CFrameMgr::DeleteQuestion(first);
    }
    // Deleted by a hook of its own frame: the deletion waits for the hook, which can still ask for
    // a picture of a frame not decoded yet.
    g_question_log.on_setup = [](CFrameMgr* question, int n, CFrame* f) {
        if (n == 1)
            f->m_pfnLButtonDownHook = [] {
                CFrameMgr* self = g_pCurrentQuestion;
                CFrameMgr::DeleteQuestion(self);
                EXPECT_TRUE(self->GetSharePicture("bk14.jpg"));
                return 0;
            };
        (void)question;
    };
    ASSERT_TRUE(OpenQuestion());
    q->StartQuestion();
    drv.run();
    drv.click({ 400, 300 });
    drv.run();
    q = nullptr;
    EXPECT_EQ(g_pCurrentQuestion, nullptr);
    EXPECT_TRUE(Boxes().empty());
}

} // namespace picture_queue_test
