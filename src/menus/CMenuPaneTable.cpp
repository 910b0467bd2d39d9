/*
 * Describes the whole menu as read-only data and answers questions about it, so that no code has
 * to work out positions or keys by itself. The gap and owner arrays come first, the rows of kPanes
 * refer to them through spans, and kTitles lists the top panes in title order. The two-digit and
 * five-character keys tie everything together: lookups build a key, search kPanes for it and
 * return a pointer into the table. Such a pointer stays valid for the whole run and is never owned
 * by the caller. There is no mutable state, so the calls can come in any order.
 */
#include "menus/CMenuPaneTable.h"

#include <algorithm>
#include <cstdio>

namespace {

// Gap lists (pixels added before items 1, 2, ...) and owner items, pane by pane. Sub-pane 09_03
// lists the gaps of its first four items only; its other 26 items follow without gaps.
constexpr int kGaps_01[] = { 0, 0, 0, 0, 7, 0, 0, 0, 0, 9, 9, 0, 9, 9, 9, 9, 0, 0, 9, 9 };
// Every number in an owner list needs a matching row in kPanes: item 4 of pane 01 leads to the row
// "01_04". The menu builder treats an owner without a row as a plain item.
constexpr int kOwners_01[] = { 4, 11, 12, 13, 14, 19 };
constexpr int kGaps_01_04[] = { 0 };
constexpr int kGaps_01_11[] = { 0, 0 };
constexpr int kGaps_01_12[] = { 0 };
constexpr int kGaps_01_13[] = { 0, 1, 3, 2, 1 };
constexpr int kGaps_01_14[] = { 0, 4, 2, 1, 0, 1, 0, 1 };
constexpr int kGaps_01_19[] = { 0 };
constexpr int kGaps_02[] = { 0, 1, 0, 7, 9, 0, 1, 0, 1, 0, 7, 0, 11, 0, 9, 0, 1, 7, 9, 0, 1 };
constexpr int kOwners_02[] = { 14, 18, 21 };
constexpr int kGaps_02_14[] = { 0, 7, 0, 1, 0, 1, 7, 0, 1, 7, 1 };
constexpr int kGaps_02_18[] = { 0, 1, 0, 1 };
constexpr int kGaps_02_21[] = { 0, 7, 0, 1, 0, 1, 0, 2, 9, 5 };
constexpr int kGaps_03[] = { 0, 7, 9, 4, 1, 7, 0, 1, 0, 1, 0, 6, 9, 9, 9 };
constexpr int kOwners_03[] = { 1, 2, 8 };
constexpr int kGaps_03_01[] = { 0, 1, 0, 1, 0, 1, 0, 1, 7, 0, 7, 7, 0 };
constexpr int kGaps_03_02[] = { 0, 1, 0, 1, 0, 2, 5, 1, 0, 1, 0, 2, 5, 1, 0, 3, 2 };
constexpr int kGaps_03_08[] = { 0, 1, 0, 3, 5, 1 };
constexpr int kGaps_04[] = { 0, 0, 0, 7, 0, 9, 0, 0, 0, 0, 1, 10, 9, 0, 9, 0, 11, 0, 9, 0, 0, 7, 9, 0, 0, 9 };
constexpr int kOwners_04[] = { 1, 5, 6, 7, 8, 10, 11, 13, 15, 19, 20, 26 };
constexpr int kGaps_04_01[] = { 0, 1, 0, 3, 2, 1 };
constexpr int kGaps_04_05[] = { 0, 7, 0, 1, 0, 1, 0, 1, 0, 1, 0, 7, 0, 1, 0, 7, 0, 1, 0 };
constexpr int kGaps_04_06[] = { 0, 1, 0 };
constexpr int kGaps_04_07[] = { 0, 1, 0, 3, 2, 1, 0, 5, 3, 2, 1 };
constexpr int kGaps_04_08[] = { 0, 1, 3, 3, 1, 0, 2, 5, 0, 1, 5, 4, 1, 1 };
constexpr int kGaps_04_10[] = { 0, 0, 7, 0, 7, 0, 7, 0, 5, 9, 9, 0 };
constexpr int kGaps_04_11[] = { 0, 1, 0, 1, 7, 0, 1 };
constexpr int kGaps_04_13[] = { 0, 4, 2, 1 };
constexpr int kGaps_04_15[] = { 0, 4, 2 };
constexpr int kGaps_04_19[] = { 0, 1, 0, 1 };
constexpr int kGaps_04_20[] = { 0, 1, 0, 5, 0, 1 };
constexpr int kGaps_04_26[] = { 0, 1, 0 };
constexpr int kGaps_05[] = { 0, 1, 0, 1, 7, 7, 0, 9, 0, 9, 9, 1 };
constexpr int kOwners_05[] = { 7 };
constexpr int kGaps_05_07[] = { 0, 1, 0, 1 };
constexpr int kGaps_06[] = { 0, 7, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 4 };
constexpr int kOwners_06[] = { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };
constexpr int kGaps_06_02[] = { 0, 1, 0, 1, 0, 1, 0, 0, 0 };
constexpr int kGaps_06_03[] = { 0, 1, 0, 1, 0, 1, 0, 0 };
constexpr int kGaps_06_04[] = { 0, 1, 0, 1, 0, 1 };
constexpr int kGaps_06_05[] = { 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0 };
constexpr int kGaps_06_06[] = { 0, 1, 0, 1 };
constexpr int kGaps_06_07[] = { 0, 1 };
constexpr int kGaps_06_08[] = { 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 };
constexpr int kGaps_06_09[] = { 0, 1, 0, 1, 0, 1 };
constexpr int kGaps_06_10[] = { 0, 1, 0, 1, 0, 1, 0 };
constexpr int kGaps_06_11[] = { 0, 1, 0, 1, 0, 1 };
constexpr int kGaps_06_12[] = { 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
constexpr int kGaps_06_13[] = { 0, 1, 0, 1 };
constexpr int kGaps_06_14[] = { 0, 1, 0, 1, 0, 1 };
constexpr int kGaps_06_15[] = { 0, 1 };
constexpr int kGaps_07[] = { 0, 7, 0, 1, 7, 0, 1, 0, 1, 9, 0, 9, 7, 1, 9, 0, 1, 11, 0 };
constexpr int kOwners_07[] = { 2, 11, 14 };
constexpr int kGaps_07_02[] = { 0, 7, 0, 1, 0, 1, 0, 7, 0, 1, 7, 0 };
constexpr int kGaps_07_11[] = { 0, 1, 0, 1, 0, 1, 7, 0, 7 };
constexpr int kGaps_07_14[] = { 0, 1, 0, 1, 7, 1 };
constexpr int kGaps_08[] = { 0, 1, 0, 1, 7, 0, 7, 0, 9, 0, 1, 9, 0, 9, 0, 1, 7, 0, 9, 9, 11 };
constexpr int kGaps_09[] = { 0, 7, 0, 9, 0, 1, 0, 1, 9, 1 };
constexpr int kOwners_09[] = { 3 };
constexpr int kGaps_09_03[] = { 0, 1, 0, 1 };

// The order of the rows is part of the contract, because a row's position is also its pane index
// in CMenu_DvMain: "01" is 0, "01_04" is 1 and "02" is 7. A row moved here must move in
// QXV_DVMAIN_PANES too. The positions are stored instead of computed because they don't follow one
// formula: "01_11" lies at 226, which is 19 plus the item top of 207, but "01_04" lies at 82,
// where the same sum gives 75.
constexpr CMenuPane kPanes[] = {
    { "01", 0, 19, 20, kGaps_01, kOwners_01, 1002 },
    { "01_04", 302, 82, 1, kGaps_01_04, {}, 1010 },
    { "01_11", 302, 226, 2, kGaps_01_11, {}, 1010 },
    { "01_12", 302, 244, 1, kGaps_01_12, {}, 1010 },
    { "01_13", 302, 271, 5, kGaps_01_13, {}, 1010 },
    { "01_14", 302, 298, 8, kGaps_01_14, {}, 1010 },
    { "01_19", 302, 415, 1, kGaps_01_19, {}, 1010 },
    { "02", 55, 19, 21, kGaps_02, kOwners_02, 1002 },
    { "02_14", 267, 290, 11, kGaps_02_14, {}, 1010 },
    { "02_18", 267, 380, 4, kGaps_02_18, {}, 1010 },
    { "02_21", 267, 255, 10, kGaps_02_21, {}, 1010 },
    { "03", 110, 19, 15, kGaps_03, kOwners_03, 1003 },
    { "03_01", 298, 19, 13, kGaps_03_01, {}, 1010 },
    { "03_02", 298, 46, 17, kGaps_03_02, {}, 1010 },
    { "03_08", 298, 172, 6, kGaps_03_08, {}, 1010 },
    { "04", 165, 19, 26, kGaps_04, kOwners_04, 1010 },
    { "04_01", 383, 19, 6, kGaps_04_01, {}, 1010 },
    { "04_05", 383, 100, 19, kGaps_04_05, {}, 1010 },
    { "04_06", 383, 127, 3, kGaps_04_06, {}, 1010 },
    { "04_07", 383, 145, 11, kGaps_04_07, {}, 1010 },
    { "04_08", 383, 163, 14, kGaps_04_08, {}, 1010 },
    { "04_10", 383, 199, 12, kGaps_04_10, {}, 1010 },
    { "04_11", 383, 217, 7, kGaps_04_11, {}, 1010 },
    { "04_13", 383, 271, 4, kGaps_04_13, {}, 1010 },
    { "04_15", 383, 316, 3, kGaps_04_15, {}, 1010 },
    { "04_19", 383, 406, 4, kGaps_04_19, {}, 1010 },
    { "04_20", 383, 424, 6, kGaps_04_20, {}, 1010 },
    { "04_26", 383, 515, 3, kGaps_04_26, {}, 1010 },
    { "05", 220, 19, 12, kGaps_05, kOwners_05, 1010 },
    { "05_07", 414, 145, 4, kGaps_05_07, {}, 1010 },
    { "06", 275, 19, 15, kGaps_06, kOwners_06, 1010 },
    { "06_02", 457, 46, 9, kGaps_06_02, {}, 1010 },
    { "06_03", 457, 64, 8, kGaps_06_03, {}, 1010 },
    { "06_04", 457, 82, 6, kGaps_06_04, {}, 1010 },
    { "06_05", 457, 100, 12, kGaps_06_05, {}, 1010 },
    { "06_06", 457, 118, 4, kGaps_06_06, {}, 1010 },
    { "06_07", 457, 136, 2, kGaps_06_07, {}, 1010 },
    { "06_08", 457, 154, 14, kGaps_06_08, {}, 1010 },
    { "06_09", 457, 172, 6, kGaps_06_09, {}, 1010 },
    { "06_10", 457, 190, 7, kGaps_06_10, {}, 1010 },
    { "06_11", 457, 208, 6, kGaps_06_11, {}, 1010 },
    { "06_12", 457, 226, 15, kGaps_06_12, {}, 1010 },
    { "06_13", 457, 244, 4, kGaps_06_13, {}, 1010 },
    { "06_14", 457, 262, 6, kGaps_06_14, {}, 1010 },
    { "06_15", 457, 289, 2, kGaps_06_15, {}, 1010 },
    { "07", 330, 19, 19, kGaps_07, kOwners_07, 1010 },
    { "07_02", 524, 46, 12, kGaps_07_02, {}, 1010 },
    { "07_11", 524, 226, 9, kGaps_07_11, {}, 1010 },
    { "07_14", 524, 298, 6, kGaps_07_14, {}, 1010 },
    { "08", 385, 19, 21, kGaps_08, {}, 1010 },
    { "09", 440, 19, 10, kGaps_09, kOwners_09, 1010 },
    { "09_03", 620, 64, 30, kGaps_09_03, {}, 1010 },
};

// TopPane indexes this list by title number minus one, so the entries have to stay in title order.
constexpr CMenuTitle kTitles[] = {
    { "01", "文件(F)" },
    { "02", "编辑(E)" },
    { "03", "图像(I)" },
    { "04", "图层(L)" },
    { "05", "选择(S)" },
    { "06", "滤镜(T)" },
    { "07", "视图(V)" },
    { "08", "窗口(W)" },
    { "09", "帮助(H)" },
};

// These checks catch a missing or extra row, but not two rows that have changed places or a wrong
// item count.
static_assert(std::size(kPanes) == CMenuPaneTable::kPaneCount);
static_assert(std::size(kTitles) == CMenuPaneTable::kTitleCount);

} // namespace

// A top key has exactly two characters. The tests run from left to right and stop at the first
// failure, so a shorter key is never read past its terminator.
bool CMenuPane::IsTop() const
{
    return m_pszKey[0] != '\0' && m_pszKey[1] != '\0' && m_pszKey[2] == '\0';
}

// Item numbers start at 1 and the list at 0, hence the shift by one. Numbers below 1 and numbers
// past the list both give 0, which is what lets 09_03 list four gaps for thirty items.
int CMenuPane::Gap(int k) const
{
    if (k < 1 || size_t(k) > m_gaps.size())
        return 0;
    return m_gaps[size_t(k - 1)];
}

// Adds up the gap and the step of every earlier item, then the gap of item k itself. For item 5 of
// pane 01 that is 2 + 4 * 18 + 7 = 81. The number isn't checked against m_nItems, so a larger k
// simply continues the sum. BuildPaneAt keeps its own running sum with the same result, so a
// change to the spacing rule belongs in both.
int CMenuPane::ItemTop(int k) const
{
    int y = CMenuPaneTable::kItemFirstTop;
    for (int i = 1; i < k; ++i)
        y += Gap(i) + CMenuPaneTable::kItemStep;
    return y + Gap(k);
}

bool CMenuPane::IsOwner(int k) const
{
    return std::find(m_owners.begin(), m_owners.end(), k) != m_owners.end();
}

// The same text serves as a table key and as part of a picture name. Item 21 of "02" gives
// "02_21", which is a row when that item is an owner; item 3 of "02_21" gives "02_21_03", which
// names pictures only. The zero padding matters, since "02_4" would match nothing.
std::string CMenuPane::ItemKey(int k) const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s_%02d", m_pszKey, k);
    return buf;
}

std::span<const CMenuPane> CMenuPaneTable::Panes()
{
    return kPanes;
}

std::span<const CMenuTitle> CMenuPaneTable::Titles()
{
    return kTitles;
}

// The comparison is exact and case by case through the rows. Callers use the result as a
// CMenu_DvMain pane index as well, which holds only while both orders agree.
int CMenuPaneTable::IndexOf(std::string_view key)
{
    for (size_t i = 0; i < std::size(kPanes); ++i)
        if (key == kPanes[i].m_pszKey)
            return int(i);
    return -1;
}

const CMenuPane* CMenuPaneTable::Find(std::string_view key)
{
    // A missing key has to be caught before the index is used, because -1 would address memory in
    // front of the table.
    int i = IndexOf(key);
    return i < 0 ? nullptr : &kPanes[i];
}

const CMenuPane* CMenuPaneTable::TopPane(int n)
{
    // Title 1 is entry 0, so the range is checked before the subtraction is used as an index.
    if (n < 1 || n > kTitleCount)
        return nullptr;
    return Find(kTitles[n - 1].m_pszKey);
}

const CMenuPane* CMenuPaneTable::SubPane(const CMenuPane& top, int k)
{
    // Both tests come before the lookup: a sub-pane can't own another pane, and an item that isn't
    // listed as an owner has nothing to open.
    if (!top.IsTop() || !top.IsOwner(k))
        return nullptr;
    return Find(top.ItemKey(k));
}

const CMenuPane* CMenuPaneTable::Parent(const CMenuPane& pane, int* ownerItem)
{
    // Cleared first, so that each early return leaves 0 and the caller never reads a stale number.
    if (ownerItem)
        *ownerItem = 0;
    if (pane.IsTop())
        return nullptr;
    std::string_view key(pane.m_pszKey);
    // The digits below are read at fixed places, so only a key of the form "NN_MM" may get that
    // far.
    if (key.size() != 5)
        return nullptr;
    const CMenuPane* top = Find(key.substr(0, 2));
    // For "04_26" the digits at places 3 and 4 give 2 * 10 + 6 = 26, and the first two characters
    // find the row "04". The number is written only when that row exists.
    if (top && ownerItem)
        *ownerItem = (key[3] - '0') * 10 + (key[4] - '0');
    return top;
}
