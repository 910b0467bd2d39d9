// A drag with the image list, then item 08_05.
#include "questions/bank1/CTM1016.h"

namespace q1016 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    DragImage(1),
    Menu(2, "m_pMenu").Panes("08").Items("08_05").Blink("08_05", "T08"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, Drag(Hot(5, 67, 86, 506), Hot(575, 788, 3, 188))),
    Row(2, 1, Item("08_05")),
};

constexpr CQuestionScript kScript { 1016, 3, kSetup, kRows };
} // namespace q1016

CTM_SCRIPTED_DEFINE(CTM1016, CTM1016_CALLBACKS, q1016::kScript)
