#pragma once
// The picture main menu's 52 panes and 9 titles as constant data: where each pane lies from the
// menu-bar origin, how many items it has, how the items are spaced and which items open sub-panes.
// The menu builds every pane from its row; the content generator draws the menu pictures from the
// same rows, so a pane's pictures and its buttons always agree.
//
// Keys: "NN" is the top pane of title NN (01 to 09); "NN_MM" is the sub-pane opened by item MM of
// pane NN. Items are numbered from 1, top to bottom; item k of pane K has the key K + "_" + "%02d".
#include <span>
#include <string>
#include <string_view>

struct CMenuPane {
    const char* m_pszKey;          // "01" or "02_21"
    int m_nDx;                     // place from the menu-bar origin, frame client pixels
    int m_nDy;
    int m_nItems;
    std::span<const int> m_gaps;   // gaps before items 1, 2, ...; items past the list have none
    std::span<const int> m_owners; // items that open a sub-pane (top panes only), ascending
    int m_nFirstItemId;            // control id of item 1; item k has m_nFirstItemId + k - 1

    bool IsTop() const;
    // The gap before item k (1-based), 0 past the gap list.
    int Gap(int k) const;
    // Top of item k in the pane's client pixels: 2 + 18 * (k - 1) + g(1) + ... + g(k).
    int ItemTop(int k) const;
    bool IsOwner(int k) const;
    // "NN_MM" of item k.
    std::string ItemKey(int k) const;
};

struct CMenuTitle {
    const char* m_pszKey;     // "01" to "09", the key of its top pane
    const char* m_pszCaption; // what the generated title picture reads
};

class CMenuPaneTable {
public:
    CMenuPaneTable() = delete;

    static constexpr int kTitleCount = 9;
    static constexpr int kPaneCount = 52;
    static constexpr int kSubPaneCount = 43;
    static constexpr int kItemCount = 492;
    static constexpr int kItemLeft = 2;     // every item lies at x 2 of its pane
    static constexpr int kItemFirstTop = 2; // the running y starts here
    static constexpr int kItemStep = 18;    // added after every item
    static constexpr int kTitleStep = 55;   // top pane NN lies at 55 * (NN - 1) from the origin
    static constexpr int kTitleId = 1001;   // the control id every title shares

    // In builder order: 01, its sub-panes, 02, its sub-panes, ... 09, 09_03.
    static std::span<const CMenuPane> Panes();
    static std::span<const CMenuTitle> Titles();
    // The row of a key, or null.
    static const CMenuPane* Find(std::string_view key);
    // Index of a key in Panes(), or -1.
    static int IndexOf(std::string_view key);
    // The top pane of title n (1 to 9), or null.
    static const CMenuPane* TopPane(int n);
    // The sub-pane opened by item k of top pane `top`, or null when that item opens none.
    static const CMenuPane* SubPane(const CMenuPane& top, int k);
    // The top pane that opens a sub-pane, and the owner item's number; null / 0 for a top pane.
    static const CMenuPane* Parent(const CMenuPane& pane, int* ownerItem = nullptr);
};
