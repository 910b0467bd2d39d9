// The text "红玫瑰" typed, then the warp style "波浪" chosen and confirmed.
#include "questions/bank2/CTM1200.h"

namespace q1200 {
using namespace script;

// Order matters here: ComboSelects in kRows names a style by its zero-based position, so 10 means
// "波浪", and an entry inserted before it would shift the answer.
constexpr const char* kStyles[] = { "无", "扇形", "下弧", "上弧", "拱形", "凸起", "贝壳", "变亮", "花冠", "旗帜", "波浪", "鱼形",
    "增加", "鱼眼", "膨胀", "挤压", "扭转" };

constexpr CScriptSetup kSetup[] = {
    Edit(3, "m_pEdit", Box(90, 400, 252, 452), ""),
    Combo(5, "m_pCombo", Box(311, 197, 405, 519), kStyles, 0),
};

// The rows of frames 3 and 5 find their controls by the member names given in kSetup.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(39, 65, 286, 310))),
    Row(2, 1, LDown(Hot(84, 434, 370, 493))),
    Row(3, 1, EditBecomes("m_pEdit", "红玫瑰")),
    Row(4, 1, LDown(Hot(579, 609, 50, 75))),
    Row(5, 1, ComboSelects("m_pCombo", 10)),
    Row(6, 1, LDown(Hot(478, 562, 206, 230))),
};

constexpr CQuestionScript kScript { 1200, 7, kSetup, kRows };
} // namespace q1200

CTM_SCRIPTED_DEFINE(CTM1200, CTM1200_CALLBACKS, q1200::kScript)
