// Edge cases of questions 1076 to 1100 written from their descriptions, independently of the tables:
// each reaches a frame along the main path, does what the case says and checks what was recorded
// and where the question stands.
#include "vector_runner.h"

#include <functional>

namespace vectors_1076_test {

using namespace qtest;

// Plays questions 1076 to 1100 case by case through RunVectors, which compares the records left by
// an action and the frame it ends on. Many cases come in pairs that differ in one detail, such as
// a modifier, a blank or a single pixel, so that a failure points at the rule that broke. Actions
// may check more on the way, for example whether a press put up a drawing overlay. The fixture
// adds no state of its own; what the cases share comes from VectorKit.
class Vector1076Test : public VectorKit {
};

using V = Vector1076Test;
using Vector = VectorCase<V>;

// Presses with modifiers accept extra keys: 1076 wants Ctrl and still counts Ctrl with Shift. The
// size boxes of 1080 take 300pt, 300 and 100 pt, but refuse capitals and a doubled blank.
TEST_F(Vector1076Test, Questions1076To1082)
{
    // The two drawing squares of 1082 reach 50 px to each side of a centre. Around (331, 278) the
    // start runs from (281, 228) to (381, 328), and around (412, 358) the target ends at (462,
    // 408).
    RunVectors(*this, {
        { 1076, 3, "the click without Ctrl", [](V& t) { t.ClickAt(144, 131); }, {}, 3 },
        { 1076, 3, "the click with Ctrl and Shift", [](V& t) { t.ClickAt(280, 295, kCtrl | kShift); }, { { 3, 1 } }, 4 },
        { 1077, 1, "the button skips frame 2", [](V& t) { t.ClickAt(746, 530); }, { { 1, 3 } }, 3 },
        { 1077, 1, "a press beside every area closes the open pane", [](V& t) {
             // The pane has to be open first; otherwise the press below would only show that the
             // point is outside every area.
             t.OpenPane("m_pMenu", "04");
             t.ClickAt(600, 560);
             EXPECT_FALSE(t.IsOpen("m_pMenu"));
         }, {}, 1 },
        { 1077, 1, "a press on the button with the pane open closes it and moves on", [](V& t) {
             t.OpenPane("m_pMenu", "04");
             // One press does both jobs here: it closes the pane and still counts as the button,
             // unlike the press beside every area, which closes the pane and records nothing.
             t.ClickAt(716, 513);
             EXPECT_FALSE(t.IsOpen("m_pMenu"));
         }, { { 1, 3 } }, 3 },
        { 1077, 3, "the pencil of another flyout's place", [](V& t) { t.PopupRight(37, 230, 33746); }, {}, 3 },
        { 1077, 4, "轻涂 is item 5", [](V& t) { EXPECT_EQ(t.q->GetComboMember("m_pCombo")->GetLBText(5), "轻涂"); }, {}, 4 },
        { 1078, 3, "the click without Alt", [](V& t) { t.ClickAt(84, 117); }, {}, 3 },
        { 1079, 2, "radio 1, already chosen", [](V& t) { t.CheckClick("m_pRadio1"); }, {}, 2 },
        { 1079, 2, "radio 2", [](V& t) {
             // Choosing radio 2 is recorded at once, with no further click to confirm it.
             t.CheckClick("m_pRadio2");
             // The question has already moved to frame 3, but the button of frame 2 can still be
             // asked for its state.
             EXPECT_EQ(t.State("m_pRadio1"), 0);
         }, { { 2, 1 } }, 3 },
        { 1079, 3, "radio 4 has no callback", [](V& t) {
             t.CheckClick("m_pRadio4");
             // Shows that the click did reach the button, so the empty record list is not the
             // result of a missed click.
             EXPECT_EQ(t.State("m_pRadio4"), 1);
         }, {}, 3 },
        { 1079, 3, "radio 4, then radio 3", [](V& t) { t.CheckClick("m_pRadio4"); t.CheckClick("m_pRadio3"); }, { { 3, 1 } }, 4 },
        { 1080, 3, "300pt with 100 pt", [](V& t) { t.Text("m_pEdit1", "300pt"); t.Text("m_pEdit2", "100 pt"); t.ClickAt(493, 295); },
            { { 3, 1 } }, 4 },
        { 1080, 3, "the unit in capitals", [](V& t) { t.Text("m_pEdit1", "300 PT"); t.Text("m_pEdit2", "100"); t.ClickAt(408, 271); },
            {}, 3 },
        { 1080, 3, "a doubled blank", [](V& t) { t.Text("m_pEdit1", "300"); t.Text("m_pEdit2", "100  pt"); t.ClickAt(408, 271); },
            {}, 3 },
        { 1080, 3, "the initial texts", [](V& t) { t.ClickAt(408, 271); }, {}, 3 },
        { 1080, 4, "the list starts at 24 pt", [](V& t) {
             // Reads the text of whichever entry is selected, so the check does not depend on its
             // index.
             CComboBox_Ex* c = t.q->GetComboMember("m_pCombo1");
             EXPECT_EQ(c->GetLBText(c->GetCurSel()), "24 pt");
         }, {}, 4 },
        { 1080, 10, "the name typed", [](V& t) { t.Retype("m_pEdit3", "美丽的百合花"); t.ClickAt(775, 82); }, { { 10, 1 } }, 11 },
        { 1081, 3, "the hot spot while unchecked", [](V& t) { t.ClickAt(460, 210); }, {}, 3 },
        { 1081, 3, "ticked, then the hot spot", [](V& t) { t.CheckClick("m_pCheck"); t.ClickAt(460, 210); }, { { 3, 1 } }, 4 },
        { 1082, 2, "from the start square's corner to the far corner of the target", [](V& t) {
             // DrawFromTo returns whether an overlay was up while the button was held. That is a
             // separate question from the record, which depends on the release.
             EXPECT_TRUE(t.DrawFromTo({ 281, 228 }, { 462, 408 }, kShift | kAlt));
         }, { { 2, 1 } }, 3 },
        { 1082, 2, "from the other corner", [](V& t) { EXPECT_TRUE(t.DrawFromTo({ 381, 328 }, { 412, 358 }, kShift | kAlt)); },
            { { 2, 1 } }, 3 },
        { 1082, 2, "a press one pixel left of the square", [](V& t) {
             // x 280 is 51 px from the centre at 331, so no overlay may appear even though the
             // modifiers and the end point are right.
             EXPECT_FALSE(t.DrawFromTo({ 280, 278 }, { 412, 358 }, kShift | kAlt));
         }, {}, 2 },
        { 1082, 2, "Shift alone", [](V& t) { EXPECT_FALSE(t.DrawFromTo({ 331, 278 }, { 412, 358 }, kShift)); }, {}, 2 },
        { 1082, 2, "released one pixel right of the target, then drawn again", [](V& t) {
             // The start is right, so the overlay appears, but x 463 is 51 px from the target's
             // centre at 412 and the release is refused.
             EXPECT_TRUE(t.DrawFromTo({ 331, 278 }, { 463, 358 }, kShift | kAlt));
             // A refused release must take the overlay down, or the next press would not start a
             // clean drawing.
             EXPECT_EQ(t.q->GetCurrentDraw(), nullptr);
             EXPECT_TRUE(t.Records().empty());
             // The same start with a good release gives the only record of the case.
             EXPECT_TRUE(t.DrawFromTo({ 331, 278 }, { 412, 358 }, kShift | kAlt));
         }, { { 2, 1 } }, 3 },
        { 1082, 3, "Delete alone", [](V& t) { t.Keys(plat::VK_DELETE); }, {}, 3 },
        { 1082, 3, "Alt+Shift+Delete", [](V& t) { t.Keys(plat::VK_DELETE, kAlt | kShift); }, { { 3, 1 } }, 4 },
    });
}

// Limits are again met from both sides. In 1083 a release at x 458 counts and x 459 does not, and
// a right press works from x 13 on but not at x 12.
TEST_F(Vector1076Test, Questions1083To1093)
{
    // Units are judged question by question: 1084 accepts 300px beside 250 px, yet refuses 300
    // without a unit. In 1087 frame 3 records method 1 for both of its ways out, so only the frame
    // reached, 5 or 4, tells the drawing from the tool option.
    RunVectors(*this, {
        { 1083, 1, "a right press one pixel left of the button", [](V& t) { t.PopupRight(12, 131, 33752); }, {}, 1 },
        { 1083, 1, "the rectangular marquee", [](V& t) { t.PopupRight(13, 131, 33751); }, {}, 1 },
        { 1083, 1, "the elliptical marquee", [](V& t) { t.PopupRight(13, 131, 33752); }, { { 1, 1 } }, 2 },
        { 1083, 2, "released at the target square's corner", [](V& t) { t.DrawFromTo({ 106, 139 }, { 458, 421 }, 0); }, { { 2, 1 } }, 3 },
        { 1083, 2, "released one pixel right of it", [](V& t) { t.DrawFromTo({ 106, 139 }, { 459, 371 }, 0); }, {}, 2 },
        { 1084, 3, "300px with 250 px", [](V& t) { t.Text("m_pEdit1", "300px"); t.Text("m_pEdit2", "250 px"); t.ClickAt(107, 133); },
            { { 3, 1 } }, 4 },
        { 1084, 3, "300 without its unit", [](V& t) { t.Text("m_pEdit1", "300"); t.Text("m_pEdit2", "250 px"); t.ClickAt(107, 133); },
            {}, 3 },
        { 1085, 5, "the initial 10", [](V& t) { t.ClickAt(596, 309); }, {}, 5 },
        { 1085, 5, "30 typed", [](V& t) { t.Retype("m_pEdit3", "30"); t.ClickAt(596, 309); }, { { 5, 1 } }, 6 },
        { 1086, 4, "released 51 pixels from the target", [](V& t) { t.DrawFromTo({ 174, 250 }, { 356, 350 }, 0); }, {}, 4 },
        { 1086, 8, "a single press on the double-click area", [](V& t) { t.ClickAt(340, 330); }, {}, 8 },
        { 1087, 3, "a drawing with Shift skips frame 4", [](V& t) { t.DrawFromTo({ 367, 195 }, { 487, 326 }, kShift); },
            { { 3, 1 } }, 5 },
        { 1087, 3, "a press in the start square without Shift", [](V& t) {
             // The points are those of the case before; without Shift the press must not even
             // start a drawing.
             EXPECT_FALSE(t.DrawFromTo({ 367, 195 }, { 487, 326 }, 0));
         }, {}, 3 },
        { 1087, 3, "the tool option", [](V& t) { t.ClickAt(92, 78); }, { { 3, 1 } }, 4 },
        { 1088, 2, "released on the picture's bottom row", [](V& t) { t.DrawFromTo({ 246, 378 }, { 289, 599 }, 0); }, { { 2, 1 } }, 3 },
        { 1089, 2, "40 typed over 10", [](V& t) { t.Retype("m_pEdit", "40"); }, { { 2, 1 } }, 3 },
        { 1089, 4, "Ctrl+I without Shift", [](V& t) { t.Keys('I', kCtrl); }, {}, 4 },
        { 1089, 4, "Ctrl+Shift+I", [](V& t) { t.Keys('I', kCtrl | kShift); }, { { 4, 2 } }, 5 },
        { 1090, 3, "the click without Shift", [](V& t) { t.ClickAt(179, 284); }, {}, 3 },
        { 1090, 5, "2 px and 变亮 with the initial radio", [](V& t) {
             // Text and list are right and the radio is left alone, so the refusal comes from the
             // radio.
             t.Text("m_pEdit", "2 px");
             // SetCurSel changes the selection without a notification, so the values are judged at
             // the click below.
             t.q->GetComboMember("m_pCombo")->SetCurSel(11);
             t.ClickAt(475, 164);
         }, {}, 5 },
        { 1090, 5, "2px without its blank", [](V& t) {
             // Here the radio and the list are right and only the missing blank spoils the text.
             t.Text("m_pEdit", "2px");
             t.CheckClick("m_pRadio3");
             t.q->GetComboMember("m_pCombo")->SetCurSel(11);
             t.ClickAt(475, 164);
         }, {}, 5 },
        { 1090, 5, "everything set", [](V& t) {
             // All three values are now right, and the click afterwards gives the single record.
             t.Text("m_pEdit", "2 px");
             t.CheckClick("m_pRadio3");
             EXPECT_EQ(t.State("m_pRadio2"), 0);
             // Ties index 11 to its text; if the list were reordered, this check would fail along
             // with the step and explain why.
             EXPECT_EQ(t.q->GetComboMember("m_pCombo")->GetLBText(11), "变亮");
             t.q->GetComboMember("m_pCombo")->SetCurSel(11);
             t.ClickAt(561, 189);
         }, { { 5, 1 } }, 6 },
        { 1091, 2, "60 typed over 40", [](V& t) { t.Retype("m_pEdit", "60"); }, { { 2, 1 } }, 3 },
        { 1092, 3, "Ctrl+D belongs to frame 8", [](V& t) { t.Keys('D', kCtrl); }, {}, 3 },
        { 1092, 3, "Ctrl+L", [](V& t) { t.Keys('L', kCtrl); }, { { 3, 2 } }, 4 },
        { 1092, 5, "1.1 typed: the frame moves on at its last character", [](V& t) {
             // The box starts with four characters. Retype deletes them one at a time, so the text
             // passes through 1.0, 1. and 1 before 1.1 is typed, and none of these may move the
             // frame on.
             EXPECT_EQ(t.q->GetEditMember("m_pEdit2")->GetWindowText(), "1.00");
             t.Retype("m_pEdit2", "1.1");
         }, { { 5, 1 } }, 6 },
        { 1092, 8, "Ctrl+L belongs to frame 3", [](V& t) { t.Keys('L', kCtrl); }, {}, 8 },
        { 1092, 8, "Ctrl+D", [](V& t) { t.Keys('D', kCtrl); }, { { 8, 2 } }, 9 },
        { 1093, 4, "8 typed", [](V& t) { t.Retype("m_pEdit", "8"); t.ClickAt(520, 299); }, { { 4, 1 } }, 5 },
    });
}

// Shortcuts need all their modifiers and belong to one frame: in 1100 Ctrl+Alt+D counts on frame
// 1, where Alt+Delete, the answer of frame 4, does nothing.
TEST_F(Vector1076Test, Questions1094To1100)
{
    // Method numbers do not follow the kind of input: in 1100 Ctrl+Alt+D is method 2 on frame 1,
    // while Alt+Delete is method 1 on frame 4. In 1095 the text is tested while it is typed, so
    // 5px must stay on frame 2 and 5 px moves on without a click.
    RunVectors(*this, {
        { 1094, 3, "Ctrl+D without Alt", [](V& t) { t.Keys('D', kCtrl); }, {}, 3 },
        { 1094, 3, "Ctrl+Alt+D", [](V& t) { t.Keys('D', kCtrl | kAlt); }, { { 3, 2 } }, 4 },
        { 1095, 1, "the lasso", [](V& t) { t.PopupRight(14, 152, 33758); }, {}, 1 },
        { 1095, 1, "the polygonal lasso", [](V& t) { t.PopupRight(14, 152, 33759); }, {}, 1 },
        { 1095, 1, "the magnetic lasso", [](V& t) { t.PopupRight(39, 174, 33760); }, { { 1, 1 } }, 2 },
        { 1095, 2, "5px without its blank", [](V& t) { t.Retype("m_pEdit", "5px"); }, {}, 2 },
        { 1095, 2, "5 px typed over 0 px", [](V& t) { t.Retype("m_pEdit", "5 px"); }, { { 2, 1 } }, 3 },
        { 1095, 5, "the paint bucket", [](V& t) { t.PopupRight(40, 241, 33719); }, {}, 5 },
        { 1095, 5, "the gradient", [](V& t) { t.PopupRight(63, 262, 33718); }, { { 5, 1 } }, 6 },
        { 1097, 4, "白色杂边", [](V& t) { t.q->GetComboMember("m_pCombo")->SetCurSel(3); t.ClickAt(540, 123); }, {}, 4 },
        { 1098, 2, "100 typed", [](V& t) { t.Retype("m_pEdit", "100"); }, { { 2, 1 } }, 3 },
        { 1099, 2, "150 typed", [](V& t) { t.Retype("m_pEdit1", "150"); }, { { 2, 1 } }, 3 },
        { 1099, 6, "the OK with the empty name", [](V& t) { t.ClickAt(502, 185); }, {}, 6 },
        { 1099, 6, "another name", [](V& t) { t.Text("m_pEdit2", "花"); t.ClickAt(502, 185); }, {}, 6 },
        { 1099, 6, "the name", [](V& t) { t.Retype("m_pEdit2", "花朵"); t.ClickAt(588, 209); }, { { 6, 1 } }, 7 },
        { 1100, 1, "Ctrl+Shift+I belongs to frame 3", [](V& t) { t.Keys('I', kCtrl | kShift); }, {}, 1 },
        { 1100, 1, "Alt+Delete belongs to frame 4", [](V& t) { t.Keys(plat::VK_DELETE, kAlt); }, {}, 1 },
        { 1100, 1, "Ctrl+Alt+D", [](V& t) { t.Keys('D', kCtrl | kAlt); }, { { 1, 2 } }, 2 },
        { 1100, 4, "Delete alone", [](V& t) { t.Keys(plat::VK_DELETE); }, {}, 4 },
        { 1100, 4, "Alt+Delete records method 1", [](V& t) { t.Keys(plat::VK_DELETE, kAlt); }, { { 4, 1 } }, 5 },
    });
}

} // namespace vectors_1076_test
