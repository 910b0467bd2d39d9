// Item 04_11_01, then a click in the layers palette.
#include "questions/bank2/CTM1195.h"

namespace q1195 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Menu(1, "m_pMenu").Origin(1, 26).Panes("04", "04_11").Items("04_11_01").Blink("04_11", "04_11_01", "T04"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Item("04_11_01")),
    Row(2, 1, LDown(Hot(655, 671, 412, 427))),
};

constexpr CQuestionScript kScript { 1195, 3, kSetup, kRows };
} // namespace q1195

CTM_SCRIPTED_DEFINE(CTM1195, CTM1195_CALLBACKS, q1195::kScript)
