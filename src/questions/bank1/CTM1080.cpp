// Clicks, two sizes in points ("300" and "100", with or without their unit), the size "48 pt", the
// colour book "HKS N", and a text typed before the last click.
#include "questions/bank1/CTM1080.h"

namespace q1080 {
using namespace script;

// Setup and rows refer to these entries by zero-based position: 9 is "24 pt" and 12, the choice
// frame 4 asks for, is "48 pt". Inserting a size ahead of them shifts both.
constexpr const char* kSizes[] = { "0.01 pt", "6 pt", "8 pt", "9 pt", "10 pt", "11 pt", "12 pt", "14 pt", "18 pt",
    "24 pt", "30 pt", "36 pt", "48 pt", "60 pt", "72 pt" };
// Position 5 is "HKS N", which frame 7 asks for, so reordering the list changes the accepted
// answer.
constexpr const char* kBooks[] = { "ANPA Color", "DIC Color Guide", "FOCOLTONE", "HKS E", "HKS K", "HKS N", "HKS Z",
    "PANTONE Coated", "PANTONE Process", "PANTONE ProSim", "PANTONE Uncoated", "TOYO Color Finder", "TRNMATCH" };

constexpr CScriptSetup kSetup[] = {
    Edit(3, "m_pEdit1", Box(344, 275, 400, 294), "0 pt"),
    Edit(3, "m_pEdit2", Box(344, 307, 400, 325), "0 pt"),
    Combo(4, "m_pCombo1", Box(286, 60, 348, 307), kSizes, 9),
    Combo(7, "m_pCombo2", Box(301, 145, 443, 367), kBooks, 0),
    Edit(10, "m_pEdit3", Box(164, 200, 354, 223), ""),
};

// Frame 3 reads both edits at the click and needs one match from each AnyOf group, so "300pt" with
// "100" passes while "300" with the initial "0 pt" does not.
constexpr CScriptRow kRows[] = {
    Row(1, 1, LDown(Hot(38, 64, 286, 310))),
    Row(2, 1, LDown(Hot(82, 529, 118, 452)).With(kAlt)),
    Row(3, 1, LDown(Hot(408, 493, 271, 295))
                  .If(AnyOf(Text("m_pEdit1") == "300", Text("m_pEdit1") == "300pt", Text("m_pEdit1") == "300 pt"),
                      AnyOf(Text("m_pEdit2") == "100", Text("m_pEdit2") == "100pt", Text("m_pEdit2") == "100 pt"))),
    Row(4, 1, ComboSelects("m_pCombo1", 12)),
    Row(5, 1, LDown(Hot(544, 577, 57, 82))),
    Row(6, 1, LDown(Hot(638, 728, 204, 230))),
    Row(7, 1, ComboSelects("m_pCombo2", 5)),
    Row(8, 1, LDown(Hot(243, 374, 237, 301))),
    Row(9, 1, LDown(Hot(630, 716, 142, 168))),
    Row(10, 1, LDown(Hot(747, 775, 57, 82)).If(Text("m_pEdit3") == "美丽的百合花")),
};

// The 11 is one above the last row's frame, 10, so adding a frame at the end raises it too.
constexpr CQuestionScript kScript { 1080, 11, kSetup, kRows };
} // namespace q1080

CTM_SCRIPTED_DEFINE(CTM1080, CTM1080_CALLBACKS, q1080::kScript)
