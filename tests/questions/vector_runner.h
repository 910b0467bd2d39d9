#pragma once
// Edge cases of the question tables written from the questions' descriptions: each case opens a
// question, reaches a frame along its main path, acts, and names the methods that must be recorded
// and the frame shown afterwards. The fixtures of the bank test files derive from ScriptWalker.
#include "script_walker.h"

#include <functional>
#include <string>
#include <vector>

namespace qtest {

template <class Fixture>
struct VectorCase {
    int question;
    int frame;
    const char* what;
    std::function<void(Fixture&)> act;
    std::vector<Record> records;
    int after; // the frame shown afterwards
};

constexpr uint8_t kCtrl = kModCtrl;
constexpr uint8_t kShift = kModShift;
constexpr uint8_t kAlt = kModAlt;

template <class Fixture>
void RunVectors(Fixture& t, const std::vector<VectorCase<Fixture>>& vectors)
{
    for (const VectorCase<Fixture>& v : vectors) {
        SCOPED_TRACE(std::to_string(v.question) + " frame " + std::to_string(v.frame) + ": " + v.what);
        t.Use(v.question);
        ASSERT_NE(t.Open(v.question), nullptr);
        t.Reach(v.frame);
        if (::testing::Test::HasFatalFailure())
            return;
        t.ClearRecords();
        plat::clear_message_box_log();
        t.current = t.Cur();
        v.act(t);
        EXPECT_EQ(t.Records(), v.records);
        EXPECT_EQ(t.Cur(), v.after);
        EXPECT_TRUE(t.Boxes().empty());
        EXPECT_TRUE(plat::open_popup_menus().empty());
    }
}

} // namespace qtest
