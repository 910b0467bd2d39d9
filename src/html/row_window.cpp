/*
 * Keeps a height or a negative mark for each row and turns them into pixel positions and the slice
 * of rows to lay out. Setters first call forget(), which takes the old height out of the running
 * sums, so averages need no walk over measured rows. Position lookups fill unmeasured rows with
 * those averages, so offsets shift as measurements arrive. Call reset() first: the setters ignore
 * rows outside its count.
 */
#include "html/row_window.h"

#include <algorithm>

namespace html {

void RowHeights::reset(int rows)
{
    m_heights.assign(size_t(std::max(0, rows)), kUnknown);
    m_kinds.assign(m_heights.size(), 0);
    m_sums.assign(1, {});
    m_all = {};
}

void RowHeights::set_kind(int row, int kind)
{
    if (row < 0 || row >= rows() || kind < 0 || kind == m_kinds[size_t(row)])
        return;
    // Read before forget() wipes it, so a measurement moves to the new kind's sum.
    int h = m_heights[size_t(row)];
    forget(row);
    m_kinds[size_t(row)] = kind;
    if (size_t(kind) >= m_sums.size())
        m_sums.resize(size_t(kind) + 1);
    if (h >= 0)
        set(row, h);
    else if (h == kHidden)
        set_hidden(row);
}

void RowHeights::set(int row, int height)
{
    if (row < 0 || row >= rows() || height < 0)
        return;
    forget(row);
    m_heights[size_t(row)] = height;
    Sum& kind = m_sums[size_t(m_kinds[size_t(row)])];
    kind.height += height;
    ++kind.rows;
    m_all.height += height;
    ++m_all.rows;
}

void RowHeights::set_hidden(int row)
{
    if (row < 0 || row >= rows())
        return;
    forget(row);
    m_heights[size_t(row)] = kHidden;
}

void RowHeights::forget(int row)
{
    if (row < 0 || row >= rows())
        return;
    int& h = m_heights[size_t(row)];
    // Unknown and hidden rows were never added to the sums.
    if (h >= 0) {
        Sum& kind = m_sums[size_t(m_kinds[size_t(row)])];
        kind.height -= h;
        --kind.rows;
        m_all.height -= h;
        --m_all.rows;
    }
    h = kUnknown;
}

int RowHeights::estimate_of(int kind) const
{
    // Whole-pixel average: heights 50 and 25 give 37.
    if (size_t(kind) < m_sums.size() && m_sums[size_t(kind)].rows > 0)
        return int(m_sums[size_t(kind)].height / m_sums[size_t(kind)].rows);
    return m_all.rows > 0 ? int(m_all.height / m_all.rows) : kDefaultHeight;
}

std::vector<int> RowHeights::estimates() const
{
    std::vector<int> out(m_sums.size());
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = estimate_of(int(k));
    return out;
}

int RowHeights::stored(size_t row, const std::vector<int>& estimates) const
{
    int h = m_heights[row];
    return h >= 0 ? h : h == kHidden ? 0 : estimates[size_t(m_kinds[row])];
}

int RowHeights::height(int row) const
{
    return row >= 0 && row < rows() ? stored(size_t(row), estimates()) : estimate();
}

int RowHeights::offset(int row) const
{
    row = std::clamp(row, 0, rows());
    std::vector<int> est = estimates();
    long long y = 0;
    for (int k = 0; k < row; ++k)
        y += stored(size_t(k), est);
    // Capped at 2^30 so the wider sum fits an int.
    return int(std::min<long long>(y, 1 << 30));
}

int RowHeights::row_at(int y) const
{
    if (rows() == 0)
        return 0;
    std::vector<int> est = estimates();
    long long top = 0;
    for (int k = 0; k < rows(); ++k) {
        long long h = stored(size_t(k), est);
        // For y of zero or more, a row of no height never matches, so hidden rows are passed over.
        if (y < top + h)
            return k;
        top += h;
    }
    return rows() - 1;
}

RowWindow RowHeights::window(int from, int to, int margin, int min_rows) const
{
    RowWindow w;
    if (rows() == 0)
        return w;
    w.first = row_at(std::max(0, from - margin));
    // With 100 unmeasured rows of 24, from 240, to 480 and margin 48 give rows 8 to 22, so last is
    // 23, above 192 and below 1848.
    w.last = std::min(rows(), row_at(std::max(0, to + margin)) + 1);
    // Grows downward first, then upward when the end is reached.
    if (w.last - w.first < min_rows) {
        w.last = std::min(rows(), w.first + min_rows);
        w.first = std::max(0, w.last - min_rows);
    }
    w.above = offset(w.first);
    w.below = offset(rows()) - offset(w.last);
    return w;
}

} // namespace html
