// The popup menus of the tool-box flyouts, palettes and picture context menus, as the program's
// resource menus: one bar with one popup each, items in display order with their command ids and
// texts exactly (the blanks that align the tool letters included).
#include "platform/base/codepage.h"
#include "platform/popups/menu.h"
#include "questions/bank1/QuestionMenus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace popup_menus_test {

// One expected place in a popup. A row with id 0 marks a separator, and its text is not compared.
struct Spot {
    int menu;
    size_t index; // in the popup, separators counted
    uint32_t id;  // 0: a separator
    const char* text;
};

// Every test starts from an emptied resource table that RegisterQuestionMenus fills again, and
// TearDown empties it, so menus left by another test in the same program cannot satisfy a lookup
// here.
class PopupMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::clear_menu_resources();
        RegisterQuestionMenus();
    }
    void TearDown() override { plat::clear_menu_resources(); }

    // Returns null both when the menu id is not found and when the bar does not hold exactly one
    // popup, so a caller's null check also tests the shape of the resource.
    static plat::MenuRef Popup(int id)
    {
        plat::MenuRef bar = plat::load_menu(id);
        if (!bar || bar->size() != 1)
            return nullptr;
        return bar->sub_menu(0);
    }
};

TEST_F(PopupMenus, EveryMenuIsOnePopupOfEnabledItems)
{
    std::set<int> ids;
    for (const CQuestionMenu& m : QuestionMenus())
        ids.insert(m.nID);
    // Ids 272 to 296 plus 298 and 299, 27 in all; 297 must not be registered.
    std::set<int> expected { 272, 298, 299 };
    for (int id = 273; id <= 296; ++id)
        expected.insert(id);
    EXPECT_EQ(ids, expected);

    int previous = 0;
    for (const CQuestionMenu& m : QuestionMenus()) {
        SCOPED_TRACE(m.nID);
        // The comparison is strict, so an id listed twice fails here; the set compared above would
        // have swallowed the duplicate.
        EXPECT_GT(m.nID, previous) << "menus are kept in id order";
        previous = m.nID;
        plat::MenuRef popup = Popup(m.nID);
        ASSERT_NE(popup, nullptr);
        const auto& items = popup->items();
        // Asserted rather than expected, because front() and back() need at least one item.
        ASSERT_FALSE(items.empty());
        EXPECT_FALSE(items.front().separator());
        EXPECT_FALSE(items.back().separator());
        for (size_t i = 0; i < items.size(); ++i) {
            const plat::MenuItem& item = items[i];
            if (item.separator()) {
                // Two separators in a row are reported at the second one.
                EXPECT_FALSE(items[i - 1].separator()) << i;
                // A separator carries no command, so the id, text and flag checks below apply to
                // commands only.
                continue;
            }
            EXPECT_NE(item.id, 0u) << i;
            EXPECT_FALSE(item.text.empty()) << i;
            EXPECT_TRUE(item.enabled()) << i;
            EXPECT_FALSE(item.flags & plat::MF_CHECKED) << i;
            // The texts survive the code page the resources are stored in.
            EXPECT_EQ(plat::gbk_to_utf8(plat::utf8_to_gbk(item.text)), item.text) << i;
        }
    }
}

TEST_F(PopupMenus, ItemsKeepTheirIdsTextsAndPlaces)
{
    // Indexes are zero-based and count separators: in menu 274, item 2 is a command and item 3 the
    // separator after it. Texts are compared exactly, so changing the number of blanks before a
    // tool letter fails the test.
    const Spot spots[] = {
        { 273, 0, 33688, "画笔工具   B" },
        { 273, 1, 33689, "铅笔工具   B" },
        { 274, 0, 33062, "新图层 . . ." },
        { 274, 2, 32900, "删除图层" },
        { 274, 3, 0, "" },
        { 274, 15, 33709, "调板选项 . . ." },
        { 275, 0, 33714, "橡皮擦工具               E" },
        { 275, 1, 33713, "背景色橡皮擦工具      E" },
        { 275, 2, 33715, "魔术橡皮擦工具         E" },
        { 279, 2, 33735, "海绵工具   0" },
        { 280, 0, 33062, "新注释" },
        { 280, 2, 0, "" },
        { 280, 6, 33743, "删除所有注释" },
        { 283, 2, 33760, "磁性套索工具      L" },
        { 284, 19, 33774, "消褪 . . ." },
        { 285, 8, 33783, "旋转  180 度" },
        { 285, 9, 33788, "旋转  90 度（顺时针）" },
        { 285, 13, 33787, "垂直翻转" },
        { 289, 5, 32928, "自定义形状工具  U" },
        { 290, 18, 33839, "纹理. asl" },
        { 291, 5, 33855, "合并专色通道(G)" },
        { 292, 0, 32808, "复制通道. . ." },
        { 293, 9, 33863, "停用图层蒙版" },
        { 294, 9, 33866, "启用图层蒙版" },
        { 295, 11, 33874, "象素化图层" },
        { 295, 16, 33004, "清除图层样式" },
        { 296, 7, 33703, "新组自链接的 . . ." },
        { 296, 13, 33703, "合并链接图层" },
        { 299, 13, 33937, "自定义形状.csh" },
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(std::to_string(s.menu) + " item " + std::to_string(s.index));
        plat::MenuRef popup = Popup(s.menu);
        ASSERT_NE(popup, nullptr);
        // Stops before the lookup below can run past the end; index 15 of menu 274 needs all of
        // its 16 items.
        ASSERT_LT(s.index, popup->size());
        const plat::MenuItem& item = popup->items()[s.index];
        EXPECT_EQ(item.separator(), s.id == 0);
        if (s.id) {
            EXPECT_EQ(item.id, s.id);
            EXPECT_EQ(item.text, s.text);
        }
    }
    // Sizes, separators counted.
    const std::pair<int, size_t> sizes[] = { { 273, 2 }, { 274, 16 }, { 275, 3 }, { 276, 2 }, { 277, 2 }, { 278, 3 },
        { 279, 3 }, { 280, 7 }, { 281, 2 }, { 282, 4 }, { 283, 3 }, { 284, 20 }, { 285, 14 }, { 286, 7 }, { 287, 12 },
        { 288, 5 }, { 289, 6 }, { 290, 19 }, { 291, 13 }, { 292, 2 }, { 293, 10 }, { 294, 10 }, { 295, 17 }, { 296, 18 },
        { 299, 14 } };
    // The spots alone would miss an item appended after the last one checked. Menu 285 is checked
    // up to index 13, so a fifteenth item would show only as a size other than 14.
    for (auto [menu, size] : sizes) {
        plat::MenuRef popup = Popup(menu);
        ASSERT_NE(popup, nullptr) << menu;
        EXPECT_EQ(popup->size(), size) << menu;
    }
}

// One id means different items in different menus; only the menu on screen says which.
TEST_F(PopupMenus, IdsAreUniqueOnlyWithinAMenu)
{
    // Collects the texts of all items with this id in display order, so a repeated id gives
    // several entries and an absent one an empty list.
    auto textOf = [&](int menu, uint32_t id) {
        std::vector<std::string> out;
        plat::MenuRef popup = Popup(menu);
        for (const plat::MenuItem& item : popup->items())
            if (!item.separator() && item.id == id)
                out.push_back(item.text);
        return out;
    };
    EXPECT_EQ(textOf(274, 33062), std::vector<std::string> { "新图层 . . ." });
    EXPECT_EQ(textOf(280, 33062), std::vector<std::string> { "新注释" });
    EXPECT_EQ(textOf(296, 33703), (std::vector<std::string> { "新组自链接的 . . .", "合并链接图层" }));
    for (const CQuestionMenu& m : QuestionMenus()) {
        // Menu 296 is left out because it carries 33703 twice, as checked just above.
        if (m.nID == 296)
            continue;
        // A fresh set for each menu, so 33062 in both 274 and 280 is no repeat.
        std::set<uint32_t> seen;
        plat::MenuRef popup = Popup(m.nID);
        for (const plat::MenuItem& item : popup->items()) {
            if (!item.separator()) {
                EXPECT_TRUE(seen.insert(item.id).second) << m.nID << " repeats " << item.id;
            }
        }
    }
}

} // namespace popup_menus_test
