#pragma once
// Long tables inside scrolling blocks (the 400-question list) are handed to the layout engine a
// window of rows at a time: the rows around the visible part, with spacers of the estimated height
// of the rest above and below. Rows that have been laid out keep their measured height; the others
// count as the average of those measured. These are the window sums.
#include <cstddef>
#include <vector>

namespace html {

struct RowWindow {
    int first { 0 };   // first row laid out
    int last { 0 };    // one past the last
    int above { 0 };   // pixels standing in for rows [0, first)
    int below { 0 };   // pixels standing in for rows [last, n)
};

class RowHeights {
public:
    static constexpr int kDefaultHeight = 24;

    void reset(int rows);
    int rows() const { return int(m_heights.size()); }
    // Rows of different kinds (a run's line, its detail block) are estimated apart: a row not yet
    // measured counts as the average of the measured rows of its kind (of all rows while its kind
    // has none). Every row is of kind 0 until told otherwise.
    void set_kind(int row, int kind);
    void set(int row, int height);
    // A row that is not shown (display none): no height, and no say in the estimate.
    void set_hidden(int row);
    bool hidden(int row) const { return row >= 0 && row < rows() && m_heights[size_t(row)] == kHidden; }
    // The row's height is not known any more (a hidden row shown).
    void forget(int row);
    bool known(int row) const { return row >= 0 && row < rows() && m_heights[size_t(row)] != kUnknown; }
    // The measured height, or the estimate.
    int height(int row) const;
    // The estimate of a row of kind 0.
    int estimate() const { return estimate_of(0); }
    // Top of a row from the top of the first (row == rows() gives the total).
    int offset(int row) const;
    // The row holding pixel y (clamped to the rows).
    int row_at(int y) const;

    // The rows meeting [from, to) (pixels from the top of the first row), widened by `margin`
    // pixels on both sides, with at least `min_rows` rows.
    RowWindow window(int from, int to, int margin, int min_rows) const;

private:
    static constexpr int kUnknown = -1;
    static constexpr int kHidden = -2;
    struct Sum {
        long long height { 0 };
        int rows { 0 };
    };
    int estimate_of(int kind) const;
    std::vector<int> estimates() const;
    int stored(size_t row, const std::vector<int>& estimates) const;
    std::vector<int> m_heights;   // kUnknown: not measured
    std::vector<int> m_kinds;
    std::vector<Sum> m_sums { 1 };   // measured rows by kind
    Sum m_all;
};

} // namespace html
