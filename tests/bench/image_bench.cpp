// Picture costs: decoding a frame-sized JPEG is the floor for opening a question; PNG encoding of
// a whole screen is what a screenshot costs.
#include "platform/draw/image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

// Gradients with noise on top: a photo-like picture, neither flat nor pure noise.
plat::Surface photo_like(int w, int h)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> noise(-24, 24);
    plat::Surface s(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto ch = [&](int v) { return uint8_t(std::clamp(v + noise(rng), 0, 255)); };
            s.set_pixel(x, y, plat::argb(ch(x * 255 / w), ch(y * 255 / h), ch(((x + y) / 4) % 256)));
        }
    }
    return s;
}

void BM_DecodeJpeg800x600(benchmark::State& state)
{
    std::string jpeg = plat::encode_jpeg(photo_like(800, 600), 85);
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
    for (auto _ : state) {
        plat::DecodeResult r = plat::decode_image(bytes);
        if (!r)
            state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.image);
    }
    state.counters["bytes"] = double(jpeg.size());
}
BENCHMARK(BM_DecodeJpeg800x600)->Unit(benchmark::kMillisecond);

void BM_EncodePng1280x800(benchmark::State& state)
{
    plat::Surface screen = photo_like(1280, 800);
    // A screen is mostly flat areas with some pictures on them.
    screen.fill(plat::Rect { 0, 0, 1280, 400 }, plat::argb(212, 208, 200));
    size_t size = 0;
    for (auto _ : state) {
        std::string png = plat::encode_png(screen);
        size = png.size();
        benchmark::DoNotOptimize(png);
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_EncodePng1280x800)->Unit(benchmark::kMillisecond);

void BM_DecodePng1280x800(benchmark::State& state)
{
    plat::Surface screen = photo_like(1280, 800);
    screen.fill(plat::Rect { 0, 0, 1280, 400 }, plat::argb(212, 208, 200));
    std::string png = plat::encode_png(screen);
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::decode_image(bytes));
}
BENCHMARK(BM_DecodePng1280x800)->Unit(benchmark::kMillisecond);

} // namespace
