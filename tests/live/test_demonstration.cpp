// A question's demonstration on a desktop where the program may not move the real pointer (asked
// for here with QXV_SOFTWARE_POINTER=1, as a desktop without pointer warping gives it): an arrow
// drawn in the program's window follows the demonstration, the real pointer stays where the learner
// left it, and the arrow goes when the demonstration ends.
#include "live_test.h"

namespace live {
namespace test_demonstration {

// The arrow as the program draws it, tip at the top left: 'B' black, 'W' white.
const char* const kArrow[] = {
    "B",
    "BB",
    "BWB",
    "BWWB",
    "BWWWB",
    "BWWWWB",
    "BWWWWWB",
    "BWWWWWWB",
    "BWWWWWWWB",
    "BWWWWWWWWB",
    "BWWWWWWWWWB",
    "BWWWWWWBBBBB",
    "BWWWBWWB",
    "BWWBBWWB",
    "BWB  BWWB",
    "BB   BWWB",
    "B     BWWB",
    "      BWWB",
    "       BB",
};

bool ArrowAt(const Image& img, int x, int y)
{
    constexpr Rgb black { 0, 0, 0 }, white { 255, 255, 255 };
    int row = 0;
    for (const char* line : kArrow) {
        for (int i = 0; line[i]; ++i) {
            if (line[i] == ' ')
                continue;
            int px = x + i, py = y + row;
            if (px >= img.width || py >= img.height || img.at(px, py) != (line[i] == 'B' ? black : white))
                return false;
        }
        ++row;
    }
    return true;
}

// The tip of the drawn arrow in img, if one is there.
std::optional<std::pair<int, int>> FindArrow(const Image& img)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y) == Rgb { 0, 0, 0 } && ArrowAt(img, x, y))
                return std::make_pair(x, y);
    return std::nullopt;
}

TEST_F(LiveTest, DrawnPointerFollowsADemonstrationWhereThePointerIsNotMoved)
{
    Start(1366, 768, { "QXV_SOFTWARE_POINTER=1" });
    auto main = WaitHome();
    ASSERT_TRUE(main) << session->report("no home page");
    ASSERT_NO_FATAL_FAILURE(StartQuestion(*main, 1001, [] { return true; }));
    const Rect& m = main->rect;
    ASSERT_FALSE(FindArrow(desk().grab(m))) << session->report("an arrow shows before the demonstration");

    ClickIn(m, 956, 422); // 全程演示
    const auto rest = desk().pointer();
    // The arrow's places while the demonstration runs, until it has been gone for a while (the
    // demonstration's end); bounded.
    std::vector<std::pair<int, int>> places;
    bool real_moved = false;
    auto deadline = Clock::now() + std::chrono::seconds(60);
    auto last_seen = Clock::now();
    while (Clock::now() < deadline) {
        auto at = FindArrow(desk().grab(m));
        real_moved = real_moved || desk().pointer() != rest;
        if (at) {
            if (places.empty() || places.back() != *at)
                places.push_back(*at);
            last_seen = Clock::now();
        } else if (!places.empty() && Clock::now() - last_seen > Ms(1500)) {
            break;
        }
        std::this_thread::sleep_for(Ms(2));
    }
    EXPECT_GE(places.size(), 2u) << session->report("the arrow did not follow the demonstration");
    EXPECT_FALSE(real_moved) << "the real pointer was moved";
    EXPECT_FALSE(FindArrow(desk().grab(m))) << session->report("the arrow stayed after the demonstration");
}

} // namespace test_demonstration
} // namespace live
