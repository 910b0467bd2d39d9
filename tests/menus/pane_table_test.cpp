/*
 * Checks the pane table alone, with no window, driver or menu object. The tests go from totals and
 * row order through the links between owner items and sub-panes to positions, gaps, keys and
 * control ids. They overlap on purpose of coverage: adding a sub-pane changes the totals, needs an
 * owner item in its top pane and a row in that pane's group, and moves the index of the rows after
 * it.
 */
#include "menus/CMenuPaneTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace pane_table_test {

TEST(MenuPaneTable, CountsPanesItemsAndOwners)
{
    auto panes = CMenuPaneTable::Panes();
    // The 52 rows are the 9 top panes and 43 sub-panes counted below.
    ASSERT_EQ(panes.size(), 52u);
    int tops = 0, subs = 0, items = 0, owners = 0;
    std::set<std::string> keys;
    for (const CMenuPane& p : panes) {
        (p.IsTop() ? tops : subs)++;
        items += p.m_nItems;
        owners += int(p.m_owners.size());
        // The insert reports false for a key already in the set, so a duplicate row fails here
        // under its own key.
        EXPECT_TRUE(keys.insert(p.m_pszKey).second) << p.m_pszKey;
    }
    EXPECT_EQ(tops, 9);
    EXPECT_EQ(subs, 43);
    EXPECT_EQ(items, 492);
    // Equal to the number of sub-panes, as each of them is opened by one owner item.
    EXPECT_EQ(owners, 43);
    EXPECT_EQ(CMenuPaneTable::kItemCount, items);
}

TEST(MenuPaneTable, BuilderOrderGroupsEachTopPaneWithItsSubPanes)
{
    // Empty until the first top pane, so a sub-pane placed before it fails the prefix check.
    std::string currentTop;
    int titles = 0;
    for (const CMenuPane& p : CMenuPaneTable::Panes()) {
        std::string key = p.m_pszKey;
        if (p.IsTop()) {
            ++titles;
            char expect[16];
            std::snprintf(expect, sizeof expect, "%02d", titles);
            EXPECT_EQ(key, expect);
            currentTop = key;
        } else {
            EXPECT_EQ(key.substr(0, 2), currentTop) << key;
        }
    }
}

TEST(MenuPaneTable, OwnersAndSubPanesMatchBothWays)
{
    for (const CMenuPane& p : CMenuPaneTable::Panes()) {
        if (p.IsTop()) {
            for (int k = 1; k <= p.m_nItems; ++k) {
                const CMenuPane* sub = CMenuPaneTable::SubPane(p, k);
                // Checked for every item, so both an owner without a sub-pane and a sub-pane under
                // a plain item fail.
                EXPECT_EQ(sub != nullptr, p.IsOwner(k)) << p.ItemKey(k);
                if (sub) {
                    EXPECT_EQ(std::string(sub->m_pszKey), p.ItemKey(k));
                }
            }
            // Starts at -1 so that the 0 expected afterwards proves Parent wrote to it even though
            // it returned null.
            int item = -1;
            EXPECT_EQ(CMenuPaneTable::Parent(p, &item), nullptr);
            EXPECT_EQ(item, 0);
        } else {
            // Sub-panes own nothing, which keeps the menu at two levels of panes.
            EXPECT_TRUE(p.m_owners.empty()) << p.m_pszKey;
            int item = 0;
            const CMenuPane* top = CMenuPaneTable::Parent(p, &item);
            ASSERT_NE(top, nullptr) << p.m_pszKey;
            EXPECT_TRUE(top->IsOwner(item)) << p.m_pszKey;
            // The round trip: for 04_05 the parent is 04 and the item 5, whose key is 04_05 again.
            EXPECT_EQ(top->ItemKey(item), p.m_pszKey);
        }
    }
}

TEST(MenuPaneTable, TopPanesLieAlongTheBarAndSizeTheSubPaneArrays)
{
    // Items of each top pane, title 1 first. Sub-panes are kept by owner item, so an array needs a
    // slot for each item, owner or not.
    const int arraySizes[9] = { 20, 21, 15, 26, 12, 15, 19, 21, 10 };
    for (int n = 1; n <= 9; ++n) {
        const CMenuPane* top = CMenuPaneTable::TopPane(n);
        ASSERT_NE(top, nullptr);
        // Titles lie 55 apart, so pane 04 starts at 55 * 3 = 165.
        EXPECT_EQ(top->m_nDx, 55 * (n - 1));
        EXPECT_EQ(top->m_nDy, 19);
        EXPECT_EQ(top->m_nItems, arraySizes[n - 1]);
        EXPECT_EQ(std::string(CMenuPaneTable::Titles()[size_t(n - 1)].m_pszKey), top->m_pszKey);
        EXPECT_STRNE(CMenuPaneTable::Titles()[size_t(n - 1)].m_pszCaption, "");
    }
    EXPECT_EQ(CMenuPaneTable::TopPane(0), nullptr);
    EXPECT_EQ(CMenuPaneTable::TopPane(10), nullptr);
    EXPECT_TRUE(CMenuPaneTable::Find("08")->m_owners.empty());
    const CMenuPane* p06 = CMenuPaneTable::Find("06");
    // Item 1 is the only plain item of pane 06; items 2 to 15 each open a sub-pane.
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(p06->IsOwner(k), k >= 2) << k;
}

TEST(MenuPaneTable, GapListsCoverEveryItemButThoseOf0903)
{
    for (const CMenuPane& p : CMenuPaneTable::Panes()) {
        if (std::string(p.m_pszKey) == "09_03")
            continue;
        EXPECT_EQ(int(p.m_gaps.size()), p.m_nItems) << p.m_pszKey;
        // The first gap is 0, so the first item stays at top 2.
        EXPECT_EQ(p.Gap(1), 0) << p.m_pszKey;
        for (int g : p.m_gaps) {
            EXPECT_GE(g, 0) << p.m_pszKey;
            EXPECT_LE(g, 11) << p.m_pszKey;
        }
    }
    const CMenuPane* p = CMenuPaneTable::Find("09_03");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nItems, 30);
    EXPECT_EQ(p->m_gaps.size(), 4u);
    EXPECT_EQ(p->Gap(4), 1);
    // Past the end of a short list Gap gives 0 and does not fail.
    EXPECT_EQ(p->Gap(5), 0);
    EXPECT_EQ(p->Gap(30), 0);
    EXPECT_EQ(p->ItemTop(4), 2 + 18 * 3 + 2);
    // The gaps so far, 2 in all, still count for the later items: item 4 is at 58, item 5 at 76
    // and item 30 at 526.
    EXPECT_EQ(p->ItemTop(5), 2 + 18 * 4 + 2);
    EXPECT_EQ(p->ItemTop(30), 2 + 18 * 29 + 2);
}

// Rows transcribed again by hand, so a slip in the table shows up as a disagreement here.
TEST(MenuPaneTable, RowsAndItemPlaces)
{
    struct Row {
        const char* key;
        int dx, dy, items;
        int lastTop; // top of the pane's last item
    };
    // The last top is 2, plus 18 for each item above, plus the sum of the gaps. For pane 04 that
    // is 2 + 18 * 25 + 90 = 542. A single wrong gap anywhere in the list moves this number.
    const Row rows[] = {
        { "01", 0, 19, 20, 2 + 18 * 19 + 79 },
        { "01_04", 302, 82, 1, 2 },
        { "01_11", 302, 226, 2, 20 },
        { "01_14", 302, 298, 8, 2 + 18 * 7 + 9 },
        { "02_21", 267, 255, 10, 2 + 18 * 9 + 25 },
        { "03_02", 298, 46, 17, 2 + 18 * 16 + 24 },
        { "04", 165, 19, 26, 542 },
        { "04_26", 383, 515, 3, 2 + 36 + 1 },
        { "05_07", 414, 145, 4, 2 + 54 + 2 },
        { "06_15", 457, 289, 2, 21 },
        { "07_11", 524, 226, 9, 2 + 18 * 8 + 17 },
        { "08", 385, 19, 21, 2 + 18 * 20 + 81 },
        { "09", 440, 19, 10, 2 + 18 * 9 + 28 },
    };
    for (const Row& r : rows) {
        const CMenuPane* p = CMenuPaneTable::Find(r.key);
        ASSERT_NE(p, nullptr) << r.key;
        EXPECT_EQ(p->m_nDx, r.dx) << r.key;
        EXPECT_EQ(p->m_nDy, r.dy) << r.key;
        EXPECT_EQ(p->m_nItems, r.items) << r.key;
        EXPECT_EQ(p->ItemTop(p->m_nItems), r.lastTop) << r.key;
        EXPECT_EQ(p->ItemTop(1), 2) << r.key;
    }
    // Item 26 of pane 04 is the lowest owner item: 561 below the menu-bar origin.
    const CMenuPane* p04 = CMenuPaneTable::Find("04");
    EXPECT_EQ(p04->m_nDy + p04->ItemTop(26), 561);
}

TEST(MenuPaneTable, KeysAndControlIds)
{
    EXPECT_EQ(CMenuPaneTable::Find("02")->ItemKey(21), "02_21");
    EXPECT_EQ(CMenuPaneTable::Find("02_21")->ItemKey(1), "02_21_01");
    EXPECT_EQ(CMenuPaneTable::Find("10"), nullptr);
    // Item 5 of pane 01 exists but owns no sub-pane, so its key finds no row.
    EXPECT_EQ(CMenuPaneTable::Find("01_05"), nullptr);
    EXPECT_EQ(CMenuPaneTable::IndexOf(""), -1);
    EXPECT_EQ(CMenuPaneTable::IndexOf("01"), 0);
    EXPECT_EQ(CMenuPaneTable::IndexOf("09_03"), 51);
    for (const CMenuPane& p : CMenuPaneTable::Panes()) {
        std::string key = p.m_pszKey;
        // Whole keys are compared, so sub-panes such as 01_04 get 1010 like the remaining top
        // panes. Ids count up from here within a pane and overlap between panes, so an id alone
        // does not identify an item.
        int expect = key == "01" || key == "02" ? 1002 : key == "03" ? 1003 : 1010;
        EXPECT_EQ(p.m_nFirstItemId, expect) << key;
    }
}

} // namespace pane_table_test
