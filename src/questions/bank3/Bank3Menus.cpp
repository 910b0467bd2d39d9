#include "questions/bank3/Bank3Menus.h"

#include <vector>

namespace {

using plat::Menu;

std::vector<CQuestionMenu> Build()
{
    std::vector<CQuestionMenu> menus;
    // The layer-style button at the foot of the layers palette: the blending options and one entry
    // per effect.
    menus.push_back({ 297, Menu { Menu::popup("YSYS", Menu {
        Menu::item(33885, "混合选项. . ."),
        Menu::separator(),
        Menu::item(33886, "投影. . ."),
        Menu::item(33887, "内阴影. . ."),
        Menu::item(33888, "外发光. . ."),
        Menu::item(33889, "内发光. . ."),
        Menu::item(33892, "斜面和浮雕. . ."),
        Menu::item(33890, "光泽. . ."),
        Menu::item(33891, "颜色叠加. . ."),
        Menu::item(33893, "渐变叠加. . ."),
        Menu::item(33914, "图案叠加. . ."),
        Menu::item(33794, "描边. . ."),
    }) } });
    return menus;
}

} // namespace

std::span<const CQuestionMenu> Bank3Menus()
{
    static const std::vector<CQuestionMenu> menus = Build();
    return menus;
}
