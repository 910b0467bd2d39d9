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
    void set(int row, int height);
    bool known(int row) const { return row >= 0 && row < rows() && m_heights[size_t(row)] >= 0; }
    // The measured height, or the estimate.
    int height(int row) const;
    int estimate() const;
    // Top of a row from the top of the first (row == rows() gives the total).
    int offset(int row) const;
    // The row holding pixel y (clamped to the rows).
    int row_at(int y) const;

    // The rows meeting [from, to) (pixels from the top of the first row), widened by `margin`
    // pixels on both sides, with at least `min_rows` rows.
    RowWindow window(int from, int to, int margin, int min_rows) const;

private:
    std::vector<int> m_heights;   // -1: not measured
    long long m_known_sum { 0 };
    int m_known { 0 };
};

} // namespace html
