#pragma once
// An arrow pointer drawn into a window's native picture, for desktops where the program cannot move
// the real pointer (a demonstration's pointer is then shown this way). It keeps the pixels it
// covers and puts them back when it goes, so the picture under it is never changed for good: the
// owner erases it before it writes new pixels and draws it again after.
#include "platform/base/geometry.h"

#include <cstdint>
#include <vector>

namespace plat {

class SoftPointer {
public:
    // A picture of 1 to 4 bytes a pixel; black and white are its own pixel values.
    struct Target {
        uint8_t* pixels { nullptr };
        int pitch { 0 };
        int width { 0 };
        int height { 0 };
        int bytes_per_pixel { 4 };
        uint32_t black { 0 };
        uint32_t white { 0xFFFFFFFF };
    };

    // Draws the arrow with its tip at `tip` (picture coordinates), erasing it first where it was.
    // The rectangle of pixels changed, both places together (empty: none).
    Rect draw(const Target& t, Point tip);
    // Puts back what the arrow covered. The rectangle of pixels changed (empty: none).
    Rect erase(const Target& t);
    // Drops what the arrow covered without writing it back (the picture was replaced).
    void forget() { m_drawn = false; m_under.clear(); }
    bool drawn() const { return m_drawn; }

    // The arrow's rows, tip at the top left: 'B' black outline, 'W' white inside, ' ' see-through.
    static constexpr int kRows = 19;
    static const char* const kShape[kRows];
    static constexpr int kWidth = 12;

private:
    bool m_drawn { false };
    Rect m_rect {};              // what the arrow covers (picture coordinates, clipped)
    std::vector<uint8_t> m_under; // those pixels as they were, row by row
};

} // namespace plat
