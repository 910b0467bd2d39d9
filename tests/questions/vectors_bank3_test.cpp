// Edge cases of questions 1201 to 1259 written from their descriptions, independently of the tables:
// each reaches a frame along the main path, does what the case says and checks what was recorded
// and where the question stands.
#include "vector_runner.h"

#include <functional>

namespace vectors_bank3_test {

using namespace qtest;

// Drives scripted questions with simulated mouse, keyboard and control input and checks which
// records came out and on which frame the question stands. Each test hands RunVectors a list of
// rows: question, starting frame, description, action, expected records, expected frame. The
// action gets the fixture as t and works on the running question through it. A row that completes
// its frame expects one record and the next frame; a row that must not count expects an empty list
// and the frame it started on. Checks inside an action cover states in between that the final
// comparison cannot see.
class Bank3Vectors : public VectorKit {
};

using V = Bank3Vectors;
using Vector = VectorCase<V>;

TEST_F(Bank3Vectors, Questions1201To1215)
{
    // The second number of a record tells apart the ways through one frame: in 1213, Ctrl+Shift+G
    // on frame 1 gives { 1, 2 } and Alt+Shift+click in the strip gives { 1, 3 }. Shortcut rows
    // probe the modifiers in both directions: frame 8 of 1202 takes Ctrl+Shift+C as Ctrl+C, while
    // frame 10 refuses Ctrl+V because Shift is missing.
    RunVectors(*this, {
        { 1201, 3, "the right-most column", [](V& t) { t.ClickAt(287, 215); }, { { 3, 1 } }, 4 },
        { 1201, 3, "one pixel further right", [](V& t) { t.ClickAt(288, 215); }, {}, 3 },
        { 1201, 2, "another mode first, then 正片叠底", [](V& t) {
             // A list choice is judged as soon as it is made, without a button click. Item 1 has
             // to leave the frame at 2, and item 3 then completes it, so a wrong choice can still
             // be replaced.
             t.Sel("m_pCombo1", 1);
             EXPECT_EQ(t.Cur(), 2);
             t.Sel("m_pCombo1", 3);
         }, { { 2, 1 } }, 3 },
        { 1202, 7, "Ctrl+C belongs to frame 8", [](V& t) { t.Keys('C', kCtrl); }, {}, 7 },
        { 1202, 8, "Ctrl+Shift+C passes as Ctrl+C", [](V& t) { t.Keys('C', kCtrl | kShift); }, { { 8, 2 } }, 9 },
        { 1202, 10, "Ctrl+V without Shift", [](V& t) { t.Keys('V', kCtrl); }, {}, 10 },
        { 1202, 4, "typed one character at a time", [](V& t) {
             // Half the text must not count. Without the check after the first character, a frame
             // that ended too early would give the same record and the same final frame.
             t.Type("m_pEdit1", "绿");
             EXPECT_EQ(t.Cur(), 4);
             t.Type("m_pEdit1", "叶");
         }, { { 4, 1 } }, 5 },
        { 1203, 1, "混合选项 in the popup", [](V& t) { t.PopupLeft(610, 530, 33885); }, {}, 1 },
        { 1203, 1, "描边 in the popup", [](V& t) { t.PopupLeft(610, 530, 33794); }, { { 1, 2 } }, 2 },
        { 1203, 3, "05", [](V& t) { t.Text("m_pEdit1", "05"); }, {}, 3 },
        { 1204, 3, "one item up from 宋体 with the arrow key", [](V& t) {
             // Keys go to the window that has the focus, so the field inside the combo box needs
             // it before VK_UP is sent. A selection changed by the arrow key has to count like one
             // picked from the list.
             plat::set_focus(t.q->GetComboMember("m_pCombo1")->edit_hwnd());
             t.drv.key(plat::VK_UP);
             t.Pause();
         }, { { 3, 1 } }, 4 },
        { 1204, 6, "typed into the narrow multi-line box", [](V& t) {
             t.Type("m_pEdit1", "绿");
             EXPECT_EQ(t.Cur(), 6);
             t.Type("m_pEdit1", "叶");
         }, { { 6, 1 } }, 7 },
        { 1205, 5, "255 typed over the selected 41", [](V& t) {
             // The box passes through 25 on its way to 255, and 25 must leave the frame at 5.
             t.TypeOver("m_pEdit2", "25");
             EXPECT_EQ(t.Cur(), 5);
             t.Type("m_pEdit2", "5");
         }, { { 5, 1 } }, 6 },
        { 1205, 4, "a digit in front of 8", [](V& t) { t.Text("m_pEdit1", "08"); }, {}, 4 },
        { 1206, 6, "a click one pixel right of the button", [](V& t) { t.ClickAt(631, 530); }, {}, 6 },
        { 1206, 6, "描边 does nothing here", [](V& t) { t.PopupLeft(610, 530, 33794); }, {}, 6 },
        { 1206, 8, "150 in full-width digits", [](V& t) { t.Text("m_pEdit1", "１５０"); }, {}, 8 },
        { 1209, 2, "叠加 chosen, then the last pixel of the button", [](V& t) {
             // Choosing item 10 prepares the frame and the click finishes it. At the same x of
             // 594, y 270 counts and y 271 in the next row does not, which fixes the lower edge of
             // the button.
             t.Sel("m_pCombo1", 10);
             EXPECT_EQ(t.Cur(), 2);
             t.ClickAt(594, 270);
         }, { { 2, 1 } }, 3 },
        { 1209, 2, "叠加 chosen, a click at y 271", [](V& t) { t.Sel("m_pCombo1", 10); t.ClickAt(594, 271); }, {}, 2 },
        { 1209, 2, "another mode and the button", [](V& t) { t.Sel("m_pCombo1", 3); t.ClickAt(550, 260); }, {}, 2 },
        { 1210, 1, "a click beside the popup button leaves the menu open", [](V& t) {
             // The pane is opened first so that the click has something it could close. Here the
             // menu has to stay open, unlike in 1213 below, where a click at 640,495 closes it.
             t.OpenPane("m_pMenu", "04");
             t.ClickAt(400, 400);
             EXPECT_TRUE(t.IsOpen("m_pMenu"));
         }, {}, 1 },
        { 1210, 3, "2 typed behind 5", [](V& t) { t.Type("m_pEdit1", "2"); }, {}, 3 },
        { 1211, 2, "a dismissed popup", [](V& t) { t.PopupRight(700, 500, 0); }, {}, 2 },
        { 1211, 2, "清除图层样式", [](V& t) { t.PopupRight(623, 512, 33004); }, { { 2, 2 } }, 3 },
        { 1213, 1, "the strip without Alt closes the menu only", [](V& t) {
             t.OpenPane("m_pMenu", "04");
             t.ClickAt(640, 495);
             EXPECT_FALSE(t.IsOpen("m_pMenu"));
         }, {}, 1 },
        { 1213, 1, "Alt+Shift+click in the strip", [](V& t) { t.ClickAt(620, 502, kAlt | kShift); }, { { 1, 3 } }, 2 },
        { 1213, 1, "Ctrl+Shift+G", [](V& t) { t.Keys('G', kCtrl | kShift); }, { { 1, 2 } }, 2 },
        { 1215, 3, "the radio button already checked", [](V& t) { t.CheckClick("m_pCheck1"); }, {}, 3 },
        { 1215, 4, "m_pCheck5 alone, then the confirming click", [](V& t) {
             // Ticking the box must not end the frame by itself; the check between the two steps
             // proves that the click is what completes it.
             t.CheckClick("m_pCheck5");
             EXPECT_EQ(t.Cur(), 4);
             t.ClickAt(437, 133);
         }, { { 4, 1 } }, 5 },
    });
}

TEST_F(Bank3Vectors, Questions1216To1259)
{
    RunVectors(*this, {
        { 1216, 2, "10.0 typed into the cleared box advances at 10", [](V& t) {
             // The box is emptied first so that the typed characters do not join the initial text.
             // Input is judged after each character: 1 and 0 make 10, the frame ends, and the box
             // still reads 10 because .0 no longer gets in. The next row sets 10.00 in one step,
             // never passes through 10 and does not count.
             t.Text("m_pEdit1", "");
             t.Type("m_pEdit1", "10.0");
             EXPECT_EQ(t.TextOf("m_pEdit1"), "10");
         }, { { 2, 1 } }, 3 },
        { 1216, 2, "10.00", [](V& t) { t.Text("m_pEdit1", "10.00"); }, {}, 2 },
        { 1217, 2, "2", [](V& t) { t.Text("m_pEdit1", "2"); }, { { 2, 1 } }, 3 },
        { 1219, 2, "m_pCheck2, which starts checked", [](V& t) { t.CheckClick("m_pCheck2"); }, {}, 2 },
        { 1223, 3, "Ctrl+Shift+Alt+S", [](V& t) { t.Keys('S', kCtrl | kShift | kAlt); }, { { 3, 2 } }, 4 },
        { 1223, 3, "Ctrl+S", [](V& t) { t.Keys('S', kCtrl); }, {}, 3 },
        { 1223, 4, "the name with an extension", [](V& t) { t.Text("m_pEdit1", "玫瑰灰度图.dvn"); t.ClickAt(650, 260); }, {}, 4 },
        { 1223, 5, "the corner of the second area", [](V& t) { t.ClickAt(570, 515); }, { { 5, 1 } }, 6 },
        { 1223, 5, "below the second area", [](V& t) { t.ClickAt(570, 516); }, {}, 5 },
        { 1225, 2, "m_pCheck3 first, m_pCheck2 later", [](V& t) {
             // The second box ends the frame without a confirming click, and m_pCheck2 need not be
             // the first one set.
             t.CheckClick("m_pCheck3");
             EXPECT_EQ(t.Cur(), 2);
             t.CheckClick("m_pCheck2");
         }, { { 2, 1 } }, 3 },
        { 1228, 2, "m_pCheck3 has no callback", [](V& t) { t.CheckClick("m_pCheck3"); }, {}, 2 },
        { 1230, 2, "one value wrong, then corrected", [](V& t) {
             // Both texts are entered but m_pCheck2 has not been clicked, so the first click at
             // 478,168 is refused and frame 2 stays open with its values. After the box is
             // clicked, the same point completes the frame. The single expected record shows that
             // the refused try left nothing behind.
             t.Text("m_pEdit1", "8");
             t.Text("m_pEdit2", "8");
             t.ClickAt(478, 168);
             EXPECT_EQ(t.Cur(), 2);
             t.CheckClick("m_pCheck2");
             t.ClickAt(478, 168);
         }, { { 2, 1 } }, 3 },
        { 1231, 3, "m_pCheck2 first, m_pCheck3 later", [](V& t) {
             t.CheckClick("m_pCheck2");
             EXPECT_EQ(t.Cur(), 3);
             t.CheckClick("m_pCheck3");
         }, { { 3, 1 } }, 4 },
        { 1232, 3, "the four settings and the button", [](V& t) {
             t.Text("m_pEdit1", "40");
             t.Text("m_pEdit2", "40");
             t.CheckClick("m_pCheck2");
             t.ClickAt(517, 166);
         }, { { 3, 1 } }, 4 },
        { 1241, 3, "Ctrl+Shift+Alt+I", [](V& t) { t.Keys('I', kCtrl | kShift | kAlt); }, { { 3, 2 } }, 4 },
        { 1241, 3, "Shift+I", [](V& t) { t.Keys('I', kShift); }, {}, 3 },
        { 1242, 2, "four of five values", [](V& t) {
             // One value keeps its initial state, so the click must be refused: a partly correct
             // set of values does not count.
             t.Text("m_pEdit1", "8");
             t.Text("m_pEdit2", "100");
             t.Text("m_pEdit3", "140");
             t.Text("m_pEdit4", "80");
             t.ClickAt(456, 150);
         }, {}, 2 },
        { 1250, 2, "20.00", [](V& t) { t.Text("m_pEdit1", "20.00"); }, {}, 2 },
        { 1254, 4, "照片.HTML, its extension lower-cased", [](V& t) { t.Text("m_pEdit1", "照片.HTML"); t.ClickAt(634, 404); }, { { 4, 1 } }, 5 },
        { 1254, 4, "the initial name", [](V& t) { t.ClickAt(634, 404); }, {}, 4 },
        { 1255, 4, "the lists left on their initial entries", [](V& t) { t.CheckClick("m_pCheck1"); t.ClickAt(493, 180); }, {}, 4 },
        { 1257, 3, "素描 without its extension", [](V& t) { t.Text("m_pEdit1", "素描"); t.ClickAt(517, 252); }, {}, 3 },
    });
}

} // namespace vectors_bank3_test
