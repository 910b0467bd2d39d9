#pragma once
// Points, sizes and rectangles in pixels. Rectangles follow the window system's convention:
// left/top inclusive, right/bottom exclusive, so width = right - left.
#include <algorithm>
#include <compare>
#include <limits>

namespace plat {

struct Point {
    int x { 0 };
    int y { 0 };
    friend constexpr bool operator==(Point, Point) = default;
    constexpr Point operator+(Point o) const { return { x + o.x, y + o.y }; }
    constexpr Point operator-(Point o) const { return { x - o.x, y - o.y }; }
};

struct Size {
    int cx { 0 };
    int cy { 0 };
    friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
    int left { 0 };
    int top { 0 };
    int right { 0 };
    int bottom { 0 };

    // A far edge past the range of int stops at its end (boxes of a hostile page's layout can
    // sit anywhere).
    static constexpr Rect from_xywh(int x, int y, int w, int h) { return { x, y, edge(x, w), edge(y, h) }; }

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr Size size() const { return { width(), height() }; }
    constexpr Point top_left() const { return { left, top }; }
    constexpr bool empty() const { return right <= left || bottom <= top; }
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr Rect offset(int dx, int dy) const { return { left + dx, top + dy, right + dx, bottom + dy }; }
    constexpr Rect offset(Point d) const { return offset(d.x, d.y); }
    constexpr Rect inflate(int dx, int dy) const { return { left - dx, top - dy, right + dx, bottom + dy }; }
    constexpr Rect intersect(const Rect& o) const
    {
        Rect r { std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom) };
        return r.empty() ? Rect {} : r;
    }
    // The smallest rectangle holding both; an empty operand does not count.
    constexpr Rect unite(const Rect& o) const
    {
        if (empty())
            return o;
        if (o.empty())
            return *this;
        return { std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom) };
    }
    constexpr bool intersects(const Rect& o) const { return !intersect(o).empty(); }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;

private:
    static constexpr int edge(int from, int length)
    {
        long long e = static_cast<long long>(from) + length;
        return static_cast<int>(std::clamp<long long>(e, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
};

} // namespace plat
