// A click, three colour values, a click, a double click, a value and a click on the picture.
#include "questions/bank1/CTM1052.h"

namespace q1052 {
using namespace script;

constexpr CScriptSetup kSetup[] = {
    Edit(2, "m_pEdit1", Box(740, 258, 769, 272), "255"),
    Edit(3, "m_pEdit2", Box(740, 280, 769, 293), "255"),
    Edit(4, "m_pEdit3", Box(740, 303, 769, 315), "255"),
    Edit(7, "m_pEdit4", Box(338, 62, 366, 74), "90%"),
};

constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(598, 619, 271, 291))),
    Row(2, 1, EditBecomes("m_pEdit1", "190")),
    Row(3, 1, EditBecomes("m_pEdit2", "220")),
    Row(4, 1, EditBecomes("m_pEdit3", "50")),
    Row(5, 1, LDown(Hot(115, 132, 53, 83))),
    Row(6, 1, DblClk(Hot(192, 223, 159, 192))),
    Row(7, 1, EditBecomes("m_pEdit4", "5%")),
    Row(8, 1, LDown(Hot(82, 269, 119, 404))),
};

constexpr CQuestionScript kScript { 1052, 9, kSetup, kRows };
} // namespace q1052

CTM_SCRIPTED_DEFINE(CTM1052, CTM1052_CALLBACKS, q1052::kScript)
