// Three clicks, a double click, the mode "喷枪", a value and a click on the picture.
#include "questions/bank1/CTM1053.h"

namespace q1053 {
using namespace script;

constexpr const char* kModes[] = { "画笔", "喷枪", "铅笔", "块" };

constexpr CScriptSetup kSetup[] = {
    Combo(5, "m_pCombo", Box(185, 60, 267, 157), kModes, 0),
    Edit(6, "m_pEdit", Box(339, 62, 367, 74), "25%"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(625, 770, 433, 463))),
    Row(2, 1, LDown(Hot(13, 40, 240, 263))),
    Row(3, 1, LDown(Hot(115, 134, 54, 83))),
    Row(4, 1, DblClk(Hot(126, 158, 160, 191))),
    Row(5, 1, ComboSelects("m_pCombo", 1)),
    Row(6, 1, EditBecomes("m_pEdit", "20%")),
    Row(7, 1, LDown(Hot(116, 435, 138, 376))),
};

constexpr CQuestionScript kScript { 1053, 8, kSetup, kRows };
} // namespace q1053

CTM_SCRIPTED_DEFINE(CTM1053, CTM1053_CALLBACKS, q1053::kScript)
