// Keys typed right after a click that the window manager held back wait for the click, and go on
// in the order they were typed: before the click's release when typed before it, after it
// otherwise; at once when the press went elsewhere; after a second at most.
#include "platform/backend/key_hold.h"

#include <gtest/gtest.h>

#include <string>

namespace key_hold_test {

using Hold = plat::KeyHold<char>;

std::string Keys(const Hold::Keys& keys)
{
    std::string s;
    for (const auto& k : keys)
        s += k.key;
    return s;
}

// Keys '1', '2', '3' typed at server times 110, 120, 130 after a press at 100.
void TypeDigits(Hold& hold)
{
    for (char c : { '1', '2', '3' })
        EXPECT_TRUE(hold.take(c, uint32_t(100 + (c - '0') * 10)));
}

TEST(KeyHold, KeysGoOnAtOnceWithNoButtonDownAndAfterAClickTheWindowManagerLetThrough)
{
    Hold hold;
    EXPECT_FALSE(hold.take('1', 90));
    // The press comes before any key: nothing waits, and the keys after it go on.
    hold.raw_press(0);
    EXPECT_TRUE(hold.given(true).empty());
    EXPECT_FALSE(hold.take('1', 110));
    EXPECT_FALSE(hold.deadline());
}

// The window manager let the press and its release go once the keys had come: the keys go
// around the release as they were typed around it.
TEST(KeyHold, KeysHeldBackWithTheClickGoAroundItsReleaseByTheirTimes)
{
    struct Case {
        uint32_t release;
        const char* before;
        const char* after;
    } cases[] = {
        { 105, "", "123" },  // the click was over before the first key
        { 125, "12", "3" },  // two keys typed with the button down
        { 200, "123", "" },  // all of them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        Hold hold;
        hold.raw_press(5000);
        TypeDigits(hold);
        EXPECT_TRUE(hold.given(true).empty()) << "keys went before the release";
        EXPECT_EQ(Keys(hold.raw_release()), "") << "the raw release of a press of ours let the keys go";
        EXPECT_EQ(Keys(hold.before_release(c.release)), c.before);
        EXPECT_EQ(Keys(hold.given(false)), c.after);
        EXPECT_FALSE(hold.take('4', 210));
    }
}

TEST(KeyHold, APressElsewhereOrAWheelTurnLetsTheKeysGo)
{
    Hold elsewhere;
    elsewhere.raw_press(0);
    TypeDigits(elsewhere);
    EXPECT_EQ(Keys(elsewhere.raw_release()), "123");
    EXPECT_FALSE(elsewhere.take('4', 140));

    Hold wheel;
    wheel.raw_press(0);
    TypeDigits(wheel);
    EXPECT_EQ(Keys(wheel.given(false)), "123");
}

TEST(KeyHold, KeysWaitASecondAtMost)
{
    Hold hold;
    hold.raw_press(5000);
    TypeDigits(hold);
    hold.raw_press(5500); // a second press does not put the end off
    EXPECT_EQ(hold.deadline(), std::optional<uint64_t>(6000));
    EXPECT_TRUE(hold.tick(5999).empty());
    EXPECT_EQ(Keys(hold.tick(6000)), "123");
    EXPECT_FALSE(hold.take('4', 140));
}

// Server times wrap around after 49 days: a key typed just after the wrap is after a release
// just before it.
TEST(KeyHold, ServerTimesAreComparedAcrossTheirWrap)
{
    Hold hold;
    hold.raw_press(0);
    EXPECT_TRUE(hold.take('1', 0xFFFFFFF0u));
    EXPECT_TRUE(hold.take('2', 5));
    EXPECT_TRUE(hold.given(true).empty());
    EXPECT_EQ(Keys(hold.before_release(0xFFFFFFFAu)), "1");
    EXPECT_EQ(Keys(hold.given(false)), "2");
}

} // namespace key_hold_test
