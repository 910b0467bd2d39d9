// Drawing speed: the copies a frame repaint does (snapshot of the whole picture window, picture
// buttons with their key colour) and a line of Chinese text.
#include "platform/draw/dc.h"

#include <benchmark/benchmark.h>

using namespace plat;

namespace {

// The shade changes with each pass, so a fill never repeats the colour already there; as a byte it
// wraps from 255 to 0.
void BM_FillRect800x600(benchmark::State& state)
{
    DC dc = DC::memory(800, 600);
    uint8_t shade = 0;
    for (auto _ : state) {
        dc.fill_rect({ 0, 0, 800, 600 }, rgb(shade, 0, 0));
        ++shade;
        benchmark::DoNotOptimize(dc.surface()->data());
    }
    // One pass covers 1,920,000 bytes, so the product is taken in 64 bits: 32 signed bits would
    // overflow after 1118 passes.
    state.SetBytesProcessed(int64_t(state.iterations()) * 800 * 600 * 4);
}
BENCHMARK(BM_FillRect800x600);

void BM_BitbltSrcCopy800x600(benchmark::State& state)
{
    DC src = DC::memory(800, 600);
    src.fill_rect({ 0, 0, 400, 600 }, rgb(10, 20, 30));
    DC dst = DC::memory(800, 600);
    for (auto _ : state) {
        dst.bitblt({ 0, 0, 800, 600 }, src, { 0, 0 }, RasterOp::SrcCopy);
        benchmark::DoNotOptimize(dst.surface()->data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 800 * 600 * 4);
}
BENCHMARK(BM_BitbltSrcCopy800x600);

void BM_MaskedButton100x30(benchmark::State& state)
{
    Surface picture(100, 30, to_pixel(rgb(40, 80, 160)));
    // The key colour fills the top four and bottom four rows, leaving 22 rows of picture.
    picture.fill({ 0, 0, 100, 4 }, to_pixel(kPictureKey));
    picture.fill({ 0, 26, 100, 30 }, to_pixel(kPictureKey));
    DC mask = DC::memory(100, 30);
    DC pict = DC::memory(100, 30);
    mask.surface()->copy_from(DC::make_mask(picture, kPictureKey), picture.bounds(), { 0, 0 });
    pict.surface()->copy_from(DC::blacken_key(picture, kPictureKey), picture.bounds(), { 0, 0 });
    Surface screen(800, 600, to_pixel(kColor3DFace));
    // The origin moves the button's local (0, 0) to (300, 200) on the screen surface, and the clip
    // rectangle, given in surface coordinates, is exactly the button's area.
    DC dc(&screen, { 300, 200 }, { { 300, 200, 400, 230 } });
    for (auto _ : state) {
        // Restores the face colour, so each pass combines with the same background. The AND has to
        // precede the OR, or the mask would cut into the picture just painted.
        dc.fill_rect({ 0, 0, 100, 30 }, kColor3DFace);
        dc.bitblt({ 0, 0, 100, 30 }, mask, { 0, 0 }, RasterOp::SrcAnd);
        dc.bitblt({ 0, 0, 100, 30 }, pict, { 0, 0 }, RasterOp::SrcPaint);
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(BM_MaskedButton100x30);

void BM_DrawTextChineseLine(benchmark::State& state)
{
    DC dc = DC::memory(400, 40);
    dc.set_font(Font::create("宋体", 12));
    // The surface is not cleared between passes, so each pass draws its glyphs over the previous
    // ones.
    dc.set_bk_mode(BkMode::Transparent);
    const char* text = "请在图像菜单中选择调整命令，然后单击确定按钮完成本题操作";
    for (auto _ : state) {
        int h = dc.draw_text(text, { 0, 0, 400, 40 }, DT_LEFT | DT_WORDBREAK);
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_DrawTextChineseLine);

} // namespace
