// What a page reads besides itself: the style sheet it links to (and whatever that imports) and
// the pictures that page and sheet name, all from hostile bytes. The input is the page's body,
// the sheet and the picture, split at "@@@@"; the page around the body links the sheet, shows the
// picture and takes it as its background, and the files go to a program folder's page folder.
#include "fuzz_folder.h"

#include "html/page.h"
#include "html/view.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::string_view parts[3];
    for (int i = 0; i < 2; ++i) {
        size_t at = in.find("@@@@");
        if (at == std::string_view::npos)
            break;
        parts[i] = in.substr(0, at);
        in.remove_prefix(at + 4);
    }
    parts[parts[0].data() ? (parts[1].data() ? 2 : 1) : 0] = in;

    static const std::string pages = [] {
        std::string folder = fuzz::program_folder("page-files") + "/pf_blue";
        std::filesystem::create_directories(folder + "/css");
        std::filesystem::create_directories(folder + "/img");
        return folder;
    }();
    fuzz::write_new_file(pages + "/css/s.css", parts[1]);
    fuzz::write_new_file(pages + "/img/p.gif", parts[2]);

    std::string html = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"css/s.css\">"
                       "<style>@import \"css/s.css\";</style></head><body background=\"img/p.gif\">";
    html += parts[0];
    html += "<img src=\"img/p.gif\"><img src=\"img/p.gif\" width=\"37\" height=\"23\">"
            "<div class=\"x\" style=\"background:url(img/p.gif)\">x</div></body></html>";

    html::Page page;
    page.limits.max_bytes = 1u << 20;
    if (!page.load_html(html, pages))
        return 0;
    html::View view(page);
    view.set_size({ 320, 240 });
    // One surface for every input: a fresh one of this size is a fresh mapping, and its page
    // faults cost more than the rest of a small page's layout and drawing.
    static plat::Surface surface(320, 240);
    view.draw(surface);
    plat::Point p { 100, 100 };
    view.mouse_move(p);
    view.wheel(p, -2);
    view.draw(surface);
    return 0;
}
