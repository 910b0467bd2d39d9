/*
 * Builds the popup menus that the question scripts name by number and hands clones of them to the
 * platform's resource-menu table. Build makes a list of entries, each a menu id paired with a
 * one-popup bar from Bar; QuestionMenus keeps that list in a static and gives out a read-only
 * view; RegisterQuestionMenus walks the view and registers a clone under each id. Scripts point
 * into this data with two numbers, as CTM1101 does with Popup(284, 33776), so a menu id or command
 * id changed here has to change in the scripts as well.
 */
#include "questions/bank1/QuestionMenus.h"

#include <vector>

namespace {

using plat::Menu;

// A resource menu: a bar whose only popup holds the items.
Menu Bar(const char* caption, Menu items)
{
    // items is this function's own value and is not used after the move. The outer braces make a
    // bar with a single entry, so the choices sit one level down, inside the first popup.
    return Menu { Menu::popup(caption, std::move(items)) };
}

// Appends the entries in rising id order from 272 to 299, with none for 297. A position therefore
// can't be worked out from an id alone: 296 is at index 24, but 298 is at index 25.
std::vector<CQuestionMenu> Build()
{
    // A command id says little without its menu id. 32900, for example, deletes a layer in menu
    // 274, a path in 286 and a channel in 291, so a choice has to be judged by both numbers.
    std::vector<CQuestionMenu> menus;
    // The size choices of a context menu; each text starts with eight blanks.
    menus.push_back({ 272, Bar("DX", Menu {
        Menu::item(33682, "        无"),
        Menu::item(33421, "        小"),
        Menu::item(33684, "        中"),
        Menu::item(33316, "        大"),
    }) });
    // Tool-box flyouts, palette menus and context menus of the picture.
    menus.push_back({ 273, Bar("HB", Menu {
        Menu::item(33688, "画笔工具   B"),
        Menu::item(33689, "铅笔工具   B"),
    }) });
    // Shares the caption "TUC" with menu 296, so a caption can't serve as a key; the id is what
    // tells the two apart.
    menus.push_back({ 274, Bar("TUC", Menu {
        Menu::item(33062, "新图层 . . ."),
        Menu::item(32808, "复制图层 . . ."),
        Menu::item(32900, "删除图层"),
        Menu::separator(),
        Menu::item(33702, "新图层组 . . ."),
        Menu::item(33703, "新组自链接的 . . ."),
        Menu::item(33704, "锁定组中的所有图层 . . ."),
        Menu::separator(),
        Menu::item(32876, "图层属性 . . ."),
        Menu::item(33705, "混合选项 . . ."),
        Menu::separator(),
        Menu::item(33706, "合并图层"),
        Menu::item(33707, "合并可见图层"),
        Menu::item(33708, "拼合图层"),
        Menu::separator(),
        Menu::item(33709, "调板选项 . . ."),
    }) });
    // Items stand in the order they are shown, which is not id order: 33714 comes before 33713.
    menus.push_back({ 275, Bar("XPC", Menu {
        Menu::item(33714, "橡皮擦工具               E"),
        Menu::item(33713, "背景色橡皮擦工具      E"),
        Menu::item(33715, "魔术橡皮擦工具         E"),
    }) });
    // The gap before the key letter is made of plain blanks, more of them after the shorter name,
    // so a changed name needs its blanks adjusted too.
    menus.push_back({ 276, Bar("JB", Menu {
        Menu::item(33718, "渐变工具         G"),
        Menu::item(33719, "油漆桶工具      G"),
    }) });
    menus.push_back({ 277, Bar("FZ", Menu {
        Menu::item(33722, "仿制图章工具    S"),
        Menu::item(33723, "图案图章工具    S"),
    }) });
    menus.push_back({ 278, Bar("RH", Menu {
        Menu::item(33727, "模糊工具   R"),
        Menu::item(33728, "锐化工具   R"),
        Menu::item(33729, "涂抹工具   R"),
    }) });
    menus.push_back({ 279, Bar("JS", Menu {
        Menu::item(33733, "减淡工具   0"),
        Menu::item(33734, "加深工具   0"),
        Menu::item(33735, "海绵工具   0"),
    }) });
    // 33062 and 32900 create and delete a note here, while in menu 274 they create and delete a
    // layer.
    menus.push_back({ 280, Bar("ZS", Menu {
        Menu::item(33062, "新注释"),
        Menu::item(33742, "导入注释"),
        Menu::separator(),
        Menu::item(32794, "打开注释"),
        Menu::item(32792, "关闭注释"),
        Menu::item(32900, "删除注释"),
        Menu::item(33743, "删除所有注释"),
    }) });
    // 33688 is the history brush here and the plain brush in menu 273.
    menus.push_back({ 281, Bar("LS", Menu {
        Menu::item(33688, "历史记录画笔工具   Y"),
        Menu::item(33746, "历史记录艺术画笔    Y"),
    }) });
    // 33751 and 33752 return in menu 289 as the rectangle and ellipse shape tools.
    menus.push_back({ 282, Bar("KX", Menu {
        Menu::item(33751, "矩形选框工具   M"),
        Menu::item(33752, "椭圆选框工具   M"),
        Menu::item(33753, "单行选框工具"),
        Menu::item(33754, "单列选框工具"),
    }) });
    // 33759 is the polygon lasso here; in menu 289 the same id is the polygon shape tool.
    menus.push_back({ 283, Bar("TS", Menu {
        Menu::item(33758, "套索工具            L"),
        Menu::item(33759, "多边形套索工具   L"),
        Menu::item(33760, "磁性套索工具      L"),
    }) });
    // CTM1101 takes 33776 from this menu as the second way through its step 3.
    menus.push_back({ 284, Bar("XQ", Menu {
        Menu::item(33761, "取消选择"),
        Menu::item(33762, "选择反选"),
        Menu::item(33763, "羽化 . . ."),
        Menu::separator(),
        Menu::item(33764, "存储选区 . . ."),
        Menu::item(33765, "建立工作路径 . . ."),
        Menu::separator(),
        Menu::item(33766, "通过拷贝的图层"),
        Menu::item(32807, "通过剪切的图层"),
        Menu::item(33768, "新图层 . . ."),
        Menu::separator(),
        Menu::item(33769, "自由变换"),
        Menu::item(33770, "变换选区"),
        Menu::item(33776, "扩大选区"),
        Menu::separator(),
        Menu::item(33771, "填充 . . ."),
        Menu::item(33772, "描边 . . ."),
        Menu::separator(),
        Menu::item(33773, "上次滤镜操作"),
        Menu::item(33774, "消褪 . . ."),
    }) });
    // CTM1102 takes 33788, the clockwise quarter turn, which stands out of number order between
    // 33783 and 33785.
    menus.push_back({ 285, Bar("BH", Menu {
        Menu::item(33777, "自由变换"),
        Menu::separator(),
        Menu::item(33778, "缩放"),
        Menu::item(33779, "旋转"),
        Menu::item(33780, "斜切"),
        Menu::item(33781, "扭曲"),
        Menu::item(33782, "透视"),
        Menu::separator(),
        Menu::item(33783, "旋转  180 度"),
        Menu::item(33788, "旋转  90 度（顺时针）"),
        Menu::item(33785, "旋转  90 度（逆时针）"),
        Menu::separator(),
        Menu::item(33786, "水平翻转"),
        Menu::item(33787, "垂直翻转"),
    }) });
    // Stroking a path is 33794 here but 33806 in menu 287, and CTM1105 names both; filling a path
    // is 33795 in either menu.
    menus.push_back({ 286, Bar("LJ", Menu {
        Menu::item(32808, "复制路径 . . ."),
        Menu::item(32900, "删除路径"),
        Menu::separator(),
        Menu::item(33796, "建立选区 . . ."),
        Menu::separator(),
        Menu::item(33795, "填充路径 . . ."),
        Menu::item(33794, "描边路径 . . ."),
    }) });
    // CTM1105 uses this menu twice, with 33806 in step 3 and 33514 in step 7.
    menus.push_back({ 287, Bar("YJLJ", Menu {
        Menu::item(33514, "存储路径 . . ."),
        Menu::item(33798, "复制路径 . . ."),
        Menu::item(33799, "删除路径 . . ."),
        Menu::separator(),
        Menu::item(33800, "建立工作路径 . . ."),
        Menu::separator(),
        Menu::item(33801, "建立选区 . . ."),
        Menu::item(33795, "填充路径 . . ."),
        Menu::item(33806, "描边路径 . . ."),
        Menu::separator(),
        Menu::item(33804, "剪贴路径 . . ."),
        Menu::item(33805, "调板选项 . . ."),
    }) });
    // CTM1107 takes 33813, the free pen, from this flyout.
    menus.push_back({ 288, Bar("GB", Menu {
        Menu::item(33812, "钢笔工具        P"),
        Menu::item(33813, "自由钢笔工具  P"),
        Menu::item(33063, "添加锚点工具"),
        Menu::item(32900, "删除锚点工具"),
        Menu::item(33814, "转换点工具"),
    }) });
    // Two scripts depend on this flyout: CTM1108 takes 33759 and CTM1109 takes 33823.
    menus.push_back({ 289, Bar("DBX", Menu {
        Menu::item(33751, "矩形工具           U"),
        Menu::item(33821, "圆角矩形工具     U"),
        Menu::item(33752, "椭圆工具           U"),
        Menu::item(33759, "多边形工具        U"),
        Menu::item(33823, "直线工具           U"),
        Menu::item(32928, "自定义形状工具  U"),
    }) });
    // The large list has id 33840, outside the run 33829 to 33832 of the view choices above it, so
    // the view choices can't be tested as one unbroken range.
    menus.push_back({ 290, Bar("YS", Menu {
        Menu::item(33824, "新样式 . . ."),
        Menu::separator(),
        Menu::item(33825, "复位样式 . . ."),
        Menu::item(33826, "载入样式 . . ."),
        Menu::item(33827, "存储样式 . . ."),
        Menu::item(33828, "替换样式 . . ."),
        Menu::separator(),
        Menu::item(33829, "纯文本"),
        Menu::item(33830, "小型缩览图"),
        Menu::item(33831, "大缩览图"),
        Menu::item(33832, "小列表"),
        Menu::item(33840, "大列表"),
        Menu::separator(),
        Menu::item(33834, "按钮. asl"),
        Menu::item(33835, "玻璃按钮. asl"),
        Menu::item(33836, "玻璃按钮翻转. asl"),
        Menu::item(33837, "图像效果. asl"),
        Menu::item(33838, "文字效果. asl"),
        Menu::item(33839, "纹理. asl"),
    }) });
    // 33706 merges channels here and layers in menu 274.
    menus.push_back({ 291, Bar("TD", Menu {
        Menu::item(33062, "新通道 . . ."),
        Menu::item(32808, "复制通道 . . ."),
        Menu::item(32900, "删除通道"),
        Menu::separator(),
        Menu::item(33851, "新专色通道 . . ."),
        Menu::item(33855, "合并专色通道(G)"),
        Menu::separator(),
        Menu::item(33850, "通道选项 . . ."),
        Menu::separator(),
        Menu::item(33854, "分离通道"),
        Menu::item(33706, "合并通道 . . ."),
        Menu::separator(),
        Menu::item(33849, "调板选项 . . ."),
    }) });
    // The copy and delete entries of menu 291 with the same two ids, 32808 and 32900.
    menus.push_back({ 292, Bar("DJTD", Menu {
        Menu::item(32808, "复制通道. . ."),
        Menu::item(32900, "删除通道"),
    }) });
    // Menus 293 and 294 differ in their last item only, so an edit to one of the other items
    // belongs in both.
    menus.push_back({ 293, Bar("MB", Menu {
        Menu::item(33856, "设置选区为图层蒙版"),
        Menu::separator(),
        Menu::item(33857, "添加图层蒙版到选区"),
        Menu::item(33858, "从选区中减去图层蒙版"),
        Menu::item(33859, "使图层蒙版与选区交叉"),
        Menu::separator(),
        Menu::item(33864, "图层蒙版选项. . ."),
        Menu::item(33865, "扔掉图层蒙版"),
        Menu::item(33862, "应用图层蒙版"),
        Menu::item(33863, "停用图层蒙版"),
    }) });
    // Ends with 33866, which enables the mask, where menu 293 ends with 33863, which disables it.
    menus.push_back({ 294, Bar("MB", Menu {
        Menu::item(33856, "设置选区为图层蒙版"),
        Menu::separator(),
        Menu::item(33857, "添加图层蒙版到选区"),
        Menu::item(33858, "从选区中减去图层蒙版"),
        Menu::item(33859, "使图层蒙版与选区交叉"),
        Menu::separator(),
        Menu::item(33864, "图层蒙版选项. . ."),
        Menu::item(33865, "扔掉图层蒙版"),
        Menu::item(33862, "应用图层蒙版"),
        Menu::item(33866, "启用图层蒙版"),
    }) });
    // Deleting keeps the id 32900 of menu 274, but copying is 33869 instead of 32808 and the layer
    // properties are 33867 instead of 32876.
    menus.push_back({ 295, Bar("TC", Menu {
        Menu::item(33867, "图层属性. . ."),
        Menu::item(33868, "混合选项. . ."),
        Menu::separator(),
        Menu::item(33869, "复制图层. . ."),
        Menu::item(32900, "删除图层"),
        Menu::separator(),
        Menu::item(33871, "通过拷贝的图层"),
        Menu::item(33872, "通过剪切的图层"),
        Menu::separator(),
        Menu::item(33873, "启用图层蒙版"),
        Menu::separator(),
        Menu::item(33874, "象素化图层"),
        Menu::separator(),
        Menu::item(33875, "拷贝图层样式"),
        Menu::item(33876, "粘贴图层样式"),
        Menu::item(33877, "将图层样式粘贴到链接的"),
        Menu::item(33004, "清除图层样式"),
    }) });
    // Menu 274 with two more delete items, 33879 and 33880, and with merging of linked layers in
    // the place of the plain merge.
    menus.push_back({ 296, Bar("TUC", Menu {
        Menu::item(33062, "新图层 . . ."),
        Menu::item(32808, "复制图层 . . ."),
        Menu::item(32900, "删除图层"),
        Menu::item(33879, "删除链接图层"),
        Menu::item(33880, "删除隐藏图层"),
        Menu::separator(),
        Menu::item(33702, "新图层组 . . ."),
        Menu::item(33703, "新组自链接的 . . ."),
        Menu::item(33704, "锁定组中的所有图层 . . ."),
        Menu::separator(),
        Menu::item(32876, "图层属性 . . ."),
        Menu::item(33705, "混合选项 . . ."),
        Menu::separator(),
        Menu::item(33703, "合并链接图层"),
        Menu::item(33707, "合并可见图层"),
        Menu::item(33708, "拼合图层"),
        Menu::separator(),
        Menu::item(33709, "调板选项 . . ."),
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
    // The flyout of the shapes palette.
    menus.push_back({ 299, Bar("SUMMY", Menu {
        Menu::item(33926, "复位形状..."),
        Menu::item(33927, "载入形状..."),
        Menu::item(33928, "存储形状..."),
        Menu::item(33929, "替换形状..."),
        Menu::separator(),
        Menu::item(33930, "重命名形状..."),
        Menu::item(33931, "删除形状"),
        Menu::separator(),
        Menu::item(33932, "纯文本"),
        Menu::item(33933, "小型缩览图"),
        Menu::item(33934, "大缩览图"),
        Menu::item(33935, "小列表"),
        Menu::item(33936, "大列表"),
        Menu::item(33937, "自定义形状.csh"),
    }) });
    // A returned local is moved or built in place, so the finished list isn't duplicated on its
    // way out.
    return menus;
}

} // namespace

// Returns a view, not a copy. It stays valid until statics are destroyed at program exit, and the
// entries can't be changed through it.
std::span<const CQuestionMenu> QuestionMenus()
{
    // Build runs on the first call only; the language guarantees a single initialisation even when
    // several threads arrive together.
    static const std::vector<CQuestionMenu> menus = Build();
    // The vector is const and so never grows, which keeps earlier views and pointers to its
    // entries valid.
    return menus;
}

// Walks the whole list on each call, and causes it to be built if nothing has asked for it before.
void RegisterQuestionMenus()
{
    // The list is const and stays in use for later callers, so the table is given a clone and not
    // the entry's own menu.
    for (const CQuestionMenu& m : QuestionMenus())
        plat::register_menu_resource(m.nID, m.menu.clone());
}
