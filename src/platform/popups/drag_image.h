#pragma once
// Image lists and the drag image: a picture that follows the cursor above every window while the
// program drags something (begin, enter, move, leave, end), as the common controls' image-list
// drags do. The image never takes the mouse: the window under it still gets every message.
#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/base/handle.h"
#include "platform/draw/surface.h"

#include <memory>
#include <vector>

namespace plat {

class Image;

constexpr unsigned ILC_MASK = 0x0001;
constexpr unsigned ILC_COLOR24 = 0x0018;

class ImageList {
public:
    // Images of cx x cy pixels. With ILC_MASK, add_masked makes the key colour transparent.
    static std::shared_ptr<ImageList> create(int cx, int cy, unsigned flags, int initial, int grow);

    // Cuts the picture into images of the list's width, left to right (a narrower picture gives
    // one image, its missing part transparent). Answers the first new index, or -1.
    int add_masked(const Image& picture, ColorRef key);
    int add_masked(const Surface& picture, ColorRef key);
    int count() const { return int(m_images.size()); }
    Size image_size() const { return { m_cx, m_cy }; }
    const Surface& image(int index) const { return m_images.at(size_t(index)); }

    static constexpr int kMaxSide = 4096;
    static constexpr int kMaxImages = 4096;

private:
    ImageList(int cx, int cy, unsigned flags) : m_cx(cx), m_cy(cy), m_flags(flags) { }
    int m_cx { 1 };
    int m_cy { 1 };
    unsigned m_flags { 0 };
    std::vector<Surface> m_images;
};
using ImageListRef = std::shared_ptr<ImageList>;

// Starts a drag of one image; its hot spot is the image point that sits on the cursor. False when
// the list has no such image (nothing will show, and the other calls answer false).
bool begin_drag(const ImageListRef& list, int index, Point hotspot);
// Shows the image at pt, relative to the lock window's top-left corner (the screen for none).
bool drag_enter(Hwnd lock, Point pt);
// Moves it to pt, relative to the window given to drag_enter.
bool drag_move(Point pt);
// Hides it; the drag goes on.
bool drag_leave(Hwnd lock);
// Ends the drag and removes the image.
void end_drag();
bool dragging();
// Where the image shows on the screen now; empty when hidden.
Rect drag_image_rect();

} // namespace plat
