// Page layer and view: the exercise list of 400 questions, as the list pane shows it.
#include "html/page_fixtures.h"
#include "html/view.h"

#include <benchmark/benchmark.h>

namespace {

const std::string& list_bytes()
{
    static const std::string bytes = html_fixtures::gbk(html_fixtures::exercise_list(400));
    return bytes;
}

const std::string kDataFolder = std::string(QXV_TEST_DATA) + "/html";

// What a rebuild of the list costs: parse, lay out and draw the pane.
void BM_ListPageLoadLayoutDraw(benchmark::State& state)
{
    plat::Surface surface(763, 562);
    for (auto _ : state) {
        html::Page page;
        page.load_html(list_bytes(), kDataFolder);
        html::View view(page);
        view.set_size({ 763, 562 });
        view.draw(surface);
        benchmark::DoNotOptimize(surface.data());
    }
}
BENCHMARK(BM_ListPageLoadLayoutDraw)->Unit(benchmark::kMillisecond);

void BM_ListPageParseOnly(benchmark::State& state)
{
    for (auto _ : state) {
        auto r = html::load_page(list_bytes());
        benchmark::DoNotOptimize(r.document.get());
    }
}
BENCHMARK(BM_ListPageParseOnly)->Unit(benchmark::kMillisecond);

// The load's stages on their own: the engine's layout of the page (styles included) and a paint
// of what the pane shows.
void BM_ListPageLayoutOnly(benchmark::State& state)
{
    html::Page page;
    page.load_html(list_bytes(), kDataFolder);
    for (auto _ : state) {
        html::View view(page);
        view.set_size({ 763, 562 });
        view.update();
        benchmark::DoNotOptimize(view.content_size());
    }
}
BENCHMARK(BM_ListPageLayoutOnly)->Unit(benchmark::kMillisecond);

// The list page loaded, laid out and drawn once into a pane-sized surface.
struct DrawnListPane {
    DrawnListPane()
    {
        page.load_html(list_bytes(), kDataFolder);
        view.set_size({ 763, 562 });
        view.draw(surface);
    }
    html::Page page;
    html::View view { page };
    plat::Surface surface { 763, 562 };
};

void BM_ListPageDrawOnly(benchmark::State& state)
{
    DrawnListPane pane;
    for (auto _ : state) {
        pane.view.draw(pane.surface);
        benchmark::DoNotOptimize(pane.surface.data());
    }
}
BENCHMARK(BM_ListPageDrawOnly)->Unit(benchmark::kMillisecond);

// A row click changes two classes and the start box; the view restyles those rows in place and the
// window repaints what changed, as the browser window does.
void BM_ListPageRowClickRedraw(benchmark::State& state)
{
    DrawnListPane pane;
    auto rows = html::table_rows(*pane.page.document().find_by_id("tmtable"));
    size_t k = 1;
    for (auto _ : state) {
        pane.page.click(*rows[k]);
        k = k % 20 + 1;
        for (const plat::Rect& changed : pane.view.take_damage())
            pane.view.draw(pane.surface, {}, &changed);
        benchmark::DoNotOptimize(pane.surface.data());
    }
}
BENCHMARK(BM_ListPageRowClickRedraw)->Unit(benchmark::kMillisecond);

} // namespace
