/*
 * Holds one outline, a rectangle or a polyline, which registers itself with CFrameMgr when
 * constructed. DrawFigure and GetBounds share kPenWidth and the kind, so a change to what is drawn
 * needs the same change in the bounds.
 */
#include "engine/CFigure.h"

#include "engine/CFrameMgr.h"
#include "platform/draw/dc.h"

#include <algorithm>

CFigure::CFigure()
{
    CFrameMgr::RegisterObject(this);
}

CFigure::CFigure(int left, int top, int right, int bottom, plat::ColorRef color)
    : m_crColor(color)
    , m_rect { left, top, right, bottom }
{
    CFrameMgr::RegisterObject(this);
}

CFigure::CFigure(const plat::Point* points, int count, plat::ColorRef color)
    : m_nKind(1)
    , m_crColor(color)
{
    // A null pointer or a count below 1 leaves no points; such a figure draws nothing and has
    // empty bounds.
    if (points && count > 0)
        m_pPoints.assign(points, points + count);
    m_nPoints = int(m_pPoints.size());
    CFrameMgr::RegisterObject(this);
}

void CFigure::DrawFigure(plat::DC& dc) const
{
    plat::Pen oldPen = dc.set_pen({ plat::PenStyle::Solid, kPenWidth, m_crColor });
    plat::Brush oldBrush = dc.set_brush({ true, 0 });
    // The count is held between 0 and the stored points: 5 with 3 points draws 3.
    if (m_nKind == 0)
        dc.rectangle(m_rect);
    else if (m_nKind == 1 && !m_pPoints.empty())
        dc.polyline(std::span<const plat::Point>(m_pPoints.data(), std::min<size_t>(m_pPoints.size(), size_t(std::max(m_nPoints, 0)))));
    // The caller's pen and brush are put back.
    dc.set_pen(oldPen);
    dc.set_brush(oldBrush);
}

plat::Rect CFigure::GetBounds() const
{
    // A pen of width w covers (w - 1) / 2 pixels before its path and w / 2 after it.
    const int before = (kPenWidth - 1) / 2;
    const int after = kPenWidth / 2;
    if (m_nKind == 0) {
        plat::Rect r { std::min(m_rect.left, m_rect.right), std::min(m_rect.top, m_rect.bottom),
            std::max(m_rect.left, m_rect.right), std::max(m_rect.top, m_rect.bottom) };
        // The path runs along left..right-1 and top..bottom-1.
        return { r.left - before, r.top - before, r.right + after, r.bottom + after };
    }
    if (m_nKind != 1 || m_pPoints.empty())
        return {};
    plat::Rect r { m_pPoints[0].x, m_pPoints[0].y, m_pPoints[0].x, m_pPoints[0].y };
    for (const auto& p : m_pPoints) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    // Points lie on the path itself, while right and bottom are exclusive, hence the extra 1: with
    // width 2, a largest x of 20 gives 22.
    return { r.left - before, r.top - before, r.right + after + 1, r.bottom + after + 1 };
}
