#include "html/row_window.h"

#include <algorithm>

namespace html {

void RowHeights::reset(int rows)
{
    m_heights.assign(size_t(std::max(0, rows)), -1);
    m_known_sum = 0;
    m_known = 0;
}

void RowHeights::set(int row, int height)
{
    if (row < 0 || row >= rows() || height < 0)
        return;
    int& h = m_heights[size_t(row)];
    if (h >= 0) {
        m_known_sum -= h;
        --m_known;
    }
    h = height;
    m_known_sum += h;
    ++m_known;
}

int RowHeights::estimate() const { return m_known > 0 ? int(m_known_sum / m_known) : kDefaultHeight; }

int RowHeights::height(int row) const { return known(row) ? m_heights[size_t(row)] : estimate(); }

int RowHeights::offset(int row) const
{
    row = std::clamp(row, 0, rows());
    int est = estimate();
    long long y = 0;
    for (int k = 0; k < row; ++k)
        y += m_heights[size_t(k)] >= 0 ? m_heights[size_t(k)] : est;
    return int(std::min<long long>(y, 1 << 30));
}

int RowHeights::row_at(int y) const
{
    if (rows() == 0)
        return 0;
    int est = estimate();
    long long top = 0;
    for (int k = 0; k < rows(); ++k) {
        long long h = m_heights[size_t(k)] >= 0 ? m_heights[size_t(k)] : est;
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
    w.last = std::min(rows(), row_at(std::max(0, to + margin)) + 1);
    if (w.last - w.first < min_rows) {
        w.last = std::min(rows(), w.first + min_rows);
        w.first = std::max(0, w.last - min_rows);
    }
    w.above = offset(w.first);
    w.below = offset(rows()) - offset(w.last);
    return w;
}

} // namespace html
