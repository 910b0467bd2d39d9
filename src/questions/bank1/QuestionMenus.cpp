#include "questions/bank1/QuestionMenus.h"

#include <vector>

namespace {

using plat::Menu;

// A resource menu: a bar whose only popup holds the items.
Menu Bar(const char* caption, Menu items)
{
    return Menu { Menu::popup(caption, std::move(items)) };
}

std::vector<CQuestionMenu> Build()
{
    std::vector<CQuestionMenu> menus;
    // The size choices of a context menu; each text starts with eight blanks.
    menus.push_back({ 272, Bar("DX", Menu {
        Menu::item(33682, "        无"),
        Menu::item(33421, "        小"),
        Menu::item(33684, "        中"),
        Menu::item(33316, "        大"),
    }) });
    // The flyout of the brush palette.
    menus.push_back({ 298, Bar("HBK", Menu {
        Menu::item(33912, "新画笔..."),
        Menu::separator(),
        Menu::item(33894, "复位画笔..."),
        Menu::item(33895, "载入画笔..."),
        Menu::item(33913, "存储画笔..."),
        Menu::item(33897, "替换画笔..."),
        Menu::separator(),
        Menu::item(33898, "重命名画笔..."),
        Menu::item(33899, "删除画笔"),
        Menu::separator(),
        Menu::item(33900, "纯文本"),
        Menu::item(33901, "小型缩览图"),
        Menu::item(33902, "大缩览图"),
        Menu::item(33903, "小列表"),
        Menu::item(33904, "大列表"),
        Menu::separator(),
        Menu::item(33905, "带阴影的画笔.abr"),
        Menu::item(33906, "仿完成画笔.abr"),
        Menu::item(33907, "混合画笔.abr"),
        Menu::item(33908, "矩形画笔.abr"),
        Menu::item(33909, "书法画笔.abr"),
        Menu::item(33910, "自然画笔 2.abr"),
        Menu::item(33911, "自然画笔.abr"),
    }) });
    return menus;
}

} // namespace

std::span<const CQuestionMenu> QuestionMenus()
{
    static const std::vector<CQuestionMenu> menus = Build();
    return menus;
}

void RegisterQuestionMenus()
{
    for (const CQuestionMenu& m : QuestionMenus())
        plat::register_menu_resource(m.nID, m.menu.clone());
}
