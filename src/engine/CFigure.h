#pragma once
// A focus outline of a frame: a rectangle or a polyline drawn while the hint blinks.
#include "engine/CObject.h"
#include "platform/base/color.h"
#include "platform/base/geometry.h"

#include <vector>

namespace plat {
class DC;
}

class CFigure : public CObject {
public:
    static constexpr int kPenWidth = 3;

    // Every constructor registers the figure with the live question, which owns it.
    CFigure();
    CFigure(int left, int top, int right, int bottom, plat::ColorRef color);
    CFigure(const plat::Point* points, int count, plat::ColorRef color);
    ~CFigure() override = default;

    // A solid pen 3 px wide in the figure's colour and no fill; kinds other than 0 and 1 draw nothing.
    void DrawFigure(plat::DC& dc) const;
    // The pixels the outline can touch (the pen reaches beyond the path).
    plat::Rect GetBounds() const;

    int m_nKind { 0 };                // 0 rectangle, 1 polyline
    plat::ColorRef m_crColor { 255 }; // pure red
    plat::Rect m_rect {};
    std::vector<plat::Point> m_pPoints;
    int m_nPoints { 0 };
};
