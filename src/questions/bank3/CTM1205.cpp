// After three clicks it sets three number fields in turn, from "8" to "0", from "41" to "255" and from "240"
// to "0". After two more clicks it types "创建文字" into a large edit box.
#include "questions/bank3/CTM1205.h"

namespace q1205 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Edit(4, "m_pEdit1", Box(584, 333, 606, 349), "8"),
    Edit(5, "m_pEdit2", Box(584, 358, 606, 375), "41"),
    Edit(6, "m_pEdit3", Box(584, 383, 606, 400), "240"),
    Edit(9, "m_pEdit4", Box(94, 165, 472, 274), ""),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(37, 64, 286, 309))),
    Row(2, 1, LDown(Hot(548, 580, 52, 75))),
    Row(3, 1, LDown(Hot(637, 671, 51, 75))),
    Row(4, 1, EditBecomes("m_pEdit1", "0")),
    Row(5, 1, EditBecomes("m_pEdit2", "255")),
    Row(6, 1, EditBecomes("m_pEdit3", "0")),
    Row(7, 1, LDown(Hot(642, 727, 140, 167))),
    Row(8, 1, LDown(Hot(84, 480, 115, 409))),
    Row(9, 1, EditBecomes("m_pEdit4", "创建文字")),
};

constexpr CQuestionScript kScript { 1205, 10, kSetup, kRows };
} // namespace q1205

CTM_SCRIPTED_DEFINE(CTM1205, CTM1205_CALLBACKS, q1205::kScript)
