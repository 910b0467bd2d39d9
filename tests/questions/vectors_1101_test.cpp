// Edge cases of questions 1101 to 1148 written from their descriptions, independently of the tables:
// each reaches a frame along the main path, does what the case says and checks what was recorded
// and where the question stands.
#include "vector_runner.h"

#include <functional>

namespace vectors_1101_test {

using namespace qtest;

// Drives single frames of the questions with input just inside and just outside what they accept.
// A table row holds the question, the starting frame, a label, the action, the expected records
// and the frame expected afterwards; RunVectors gets the fixture and the table, and the action
// reaches the fixture as t. A record pairs the frame with the number of the answer taken there, so
// an empty list with an unchanged frame means the input was refused. Checks inside an action look
// at states that the final comparison would miss, such as a drag still running. The class adds
// nothing to VectorKit but its own suite name.
class Vector1101Test : public VectorKit {
};

using V = Vector1101Test;
using Vector = VectorCase<V>;

// Text is compared as text, not by value: "20" passes, while "020" and "20 " leave 1101 on frame
// 2. Area edges are inclusive: x 429 and x 512 are taken and 428 is not. The second number of a
// record tells routes apart, so 扩大选区 gives 2 from the context menu and 1 as item 05_08, though
// both lead to frame 4.
TEST_F(Vector1101Test, Questions1101To1106)
{
    RunVectors(*this, {
        { 1101, 2, "20 and a click on the corner", [](V& t) { t.Text("m_pEdit", "20"); t.ClickAt(429, 274); }, { { 2, 1 } }, 3 },
        { 1101, 2, "20 and a click on the far corner", [](V& t) { t.Text("m_pEdit", "20"); t.ClickAt(512, 297); }, { { 2, 1 } }, 3 },
        { 1101, 2, "one pixel left", [](V& t) { t.Text("m_pEdit", "20"); t.ClickAt(428, 274); }, {}, 2 },
        { 1101, 2, "20 and a blank", [](V& t) { t.Text("m_pEdit", "20 "); t.ClickAt(450, 280); }, {}, 2 },
        { 1101, 2, "020", [](V& t) { t.Text("m_pEdit", "020"); t.ClickAt(450, 280); }, {}, 2 },
        { 1101, 3, "扩大选区 from the context menu", [](V& t) { t.PopupRight(200, 200, 33776); }, { { 3, 2 } }, 4 },
        { 1101, 3, "item 05_08", [](V& t) { t.ItemOf("m_pMenu2", "05_08"); }, { { 3, 1 } }, 4 },
        { 1102, 2, "dropped on the target's corner", [](V& t) { t.DragFromTo(400, 400, 374, 372); }, { { 2, 1 } }, 3 },
        { 1102, 2, "dropped one pixel right of it", [](V& t) {
             // x 375 is one past the 374 that the case above has accepted, so the drop has to be
             // refused.
             t.DragFromTo(400, 400, 375, 200);
             // A refused drop must still end the drag. Frame 2 and the empty record would look the
             // same if the drag were stuck, so it is asked for directly.
             EXPECT_EQ(t.q->IsDragging(), 0);
         }, {}, 2 },
        { 1102, 2, "a press beside the source", [](V& t) {
             // Press and release are sent separately so that the state in between can be checked.
             // Through DragFromTo, a press that wrongly picked up the picture and then missed the
             // target would also end on frame 2.
             t.drv.move(t.Screen(394, 400)).press();
             EXPECT_EQ(t.q->IsDragging(), 0);
             // The button was pressed by hand, so it has to be let go by hand before the case
             // ends.
             t.drv.move(t.Screen(200, 200)).release();
             t.Pause();
         }, {}, 2 },
        { 1102, 3, "旋转 90 度（顺时针）", [](V& t) { t.PopupRight(200, 200, 33788); }, { { 3, 1 } }, 4 },
        { 1102, 3, "旋转 90 度（逆时针）", [](V& t) { t.PopupRight(200, 200, 33785); }, {}, 3 },
        { 1102, 4, "Ctrl+Enter", [](V& t) { t.Keys(plat::VK_RETURN, kCtrl); }, { { 4, 1 } }, 5 },
        { 1102, 4, "Shift+Enter", [](V& t) { t.Keys(plat::VK_RETURN, kShift); }, { { 4, 1 } }, 5 },
        { 1103, 4, "the click without changes", [](V& t) { t.ClickAt(500, 170); }, {}, 4 },
        { 1103, 4, "2 px, 差值 and the third position", [](V& t) {
             // The three controls are set before the click because the click is what gets them
             // judged; the case above shows that the same click with nothing changed stays on
             // frame 4.
             t.Text("m_pEdit2", "2 px");
             t.ComboTo(t.q->GetComboMember("m_pCombo"), 12);
             t.CheckClick("m_pRadio3");
             t.ClickAt(500, 170);
         }, { { 4, 1 } }, 5 },
        { 1104, 7, "the wide area's far corner", [](V& t) { t.ClickAt(770, 433); }, { { 7, 1 } }, 8 },
        { 1104, 7, "one pixel beyond it", [](V& t) { t.ClickAt(771, 433); }, {}, 7 },
        { 1105, 3, "填充路径 from the palette's menu", [](V& t) { t.PopupRight(600, 410, 33795); }, {}, 3 },
        { 1105, 3, "填充路径 from the button's menu", [](V& t) { t.PopupLeft(775, 390, 33795); }, {}, 3 },
        { 1105, 3, "描边路径 from the palette's menu", [](V& t) { t.PopupRight(600, 410, 33794); }, { { 3, 1 } }, 4 },
        { 1105, 3, "描边路径 from the button's menu", [](V& t) { t.PopupLeft(775, 390, 33806); }, { { 3, 2 } }, 4 },
        { 1105, 7, "存储路径", [](V& t) { t.PopupLeft(775, 390, 33514); }, { { 7, 1 } }, 8 },
        { 1105, 7, "复制路径", [](V& t) { t.PopupLeft(775, 390, 33798); }, {}, 7 },
        { 1106, 3, "item 05_12", [](V& t) { t.ItemOf("m_pMenu", "05_12"); }, { { 3, 1 } }, 4 },
    });
}

TEST_F(Vector1101Test, Questions1107To1115)
{
    RunVectors(*this, {
        { 1107, 1, "钢笔工具 from the pen flyout", [](V& t) { t.PopupRight(20, 320, 33812); }, {}, 1 },
        { 1107, 1, "自由钢笔工具", [](V& t) { t.PopupRight(20, 320, 33813); }, { { 1, 1 } }, 2 },
        { 1107, 6, "Ctrl+Shift+I", [](V& t) { t.Keys('I', kCtrl | kShift); }, { { 6, 2 } }, 7 },
        { 1107, 6, "Ctrl+I", [](V& t) { t.Keys('I', kCtrl); }, {}, 6 },
        { 1107, 6, "Shift+I", [](V& t) { t.Keys('I', kShift); }, {}, 6 },
        { 1107, 6, "Ctrl+Alt+Shift+I", [](V& t) { t.Keys('I', kCtrl | kAlt | kShift); }, { { 6, 2 } }, 7 },
        { 1108, 4, "the first click on the check box", [](V& t) { t.CheckClick("m_pCheck1"); }, { { 4, 1 } }, 5 },
        { 1108, 6, "from near the top left, released at the target square's corner", [](V& t) {
             // True here means that the press at (0, 10) started an overlay. That the release at
             // (530, 522) counted is shown by the record { 6, 1 }.
             EXPECT_TRUE(t.DrawFromTo({ 0, 10 }, { 530, 522 }));
         }, { { 6, 1 } }, 7 },
        { 1108, 6, "released one pixel past it", [](V& t) {
             // The overlay starts as before, which places the refusal at the release: x 531 is one
             // past the accepted 530.
             EXPECT_TRUE(t.DrawFromTo({ 0, 10 }, { 531, 522 }));
             // A refused drawing must be dropped, not kept as the current one, or it would still
             // be there at the next attempt.
             EXPECT_EQ(t.q->GetCurrentDraw(), nullptr);
         }, {}, 6 },
        { 1109, 1, "the option bar's line button", [](V& t) { t.ClickAt(230, 70); }, { { 1, 2 } }, 2 },
        { 1109, 1, "直线工具 from the flyout", [](V& t) { t.PopupRight(50, 310, 33823); }, { { 1, 1 } }, 2 },
        { 1109, 3, "30 % with a blank", [](V& t) {
             // The other fields and the check box are filled in as well, so the refusal is not
             // simply that of an untouched frame; the label puts it down to the blank inside "30
             // %".
             t.Text("m_pEdit2", "300%");
             t.Text("m_pEdit3", "100%");
             t.Text("m_pEdit4", "30 %");
             t.CheckClick("m_pCheck");
             t.ClickAt(300, 300);
         }, {}, 3 },
        { 1109, 4, "without Shift no overlay starts", [](V& t) { EXPECT_FALSE(t.DrawFromTo({ 147, 263 }, { 388, 260 })); }, {}, 4 },
        { 1109, 4, "with Shift", [](V& t) { EXPECT_TRUE(t.DrawFromTo({ 147, 263 }, { 388, 260 }, kShift)); }, { { 4, 1 } }, 5 },
        { 1110, 4, "a single click", [](V& t) { t.ClickAt(280, 170); }, {}, 4 },
        { 1110, 4, "a double click", [](V& t) { t.DblAt(280, 170); }, { { 4, 1 } }, 5 },
        { 1110, 8, "hi! typed", [](V& t) { t.Retype("m_pEdit", "hi!"); }, { { 8, 1 } }, 9 },
        { 1110, 8, "Hi! typed", [](V& t) { t.Retype("m_pEdit", "Hi!"); }, {}, 8 },
        { 1111, 4, "a drag with the pane open", [](V& t) {
             // The pane has to be open before the press, since the case is about a drag that
             // starts while a menu is showing.
             t.OpenPane("m_pMenu1", "04");
             t.drv.move(t.Screen(700, 460)).press();
             // Checked with the button still down: the press picks up the source although a pane
             // is open, and does not close that pane.
             EXPECT_EQ(t.q->IsDragging(), 1);
             EXPECT_TRUE(t.IsOpen("m_pMenu1"));
             // x 769 is the last column of the target; the next case drops at 770 and is refused.
             t.drv.move(t.Screen(769, 517)).release();
             t.Pause();
         }, { { 4, 2 } }, 5 },
        { 1111, 4, "dropped past the target's right edge", [](V& t) { t.DragFromTo(700, 460, 770, 500); }, {}, 4 },
        { 1111, 6, "Ctrl+Shift+G", [](V& t) { t.Keys('G', kCtrl | kShift); }, { { 6, 2 } }, 7 },
        { 1111, 6, "G", [](V& t) { t.Keys('G'); }, {}, 6 },
        { 1112, 4, "the styles menu opens at its fixed place", [](V& t) {
             // The corner is far from the press at (775, 240), so the menu is placed by the frame
             // and not by the cursor. The extra parentheses keep the comma inside the braces from
             // splitting the macro's arguments.
             EXPECT_EQ(t.PopupCornerInFrame(775, 240), (plat::Point { 590, 254 }));
         }, {}, 4 },
        { 1112, 4, "小列表", [](V& t) { t.PopupLeft(775, 240, 33832); }, {}, 4 },
        { 1112, 5, "five clicks on the down arrow", [](V& t) {
             // Four of the five clicks go in the loop so that the frame can be checked before the
             // last one.
             for (int i = 0; i < 4; ++i)
                 t.ScrollDown("m_pScroll");
             // After four clicks the question must still wait; without this check, acceptance one
             // step too early would give the same record and the same final frame.
             EXPECT_EQ(t.Cur(), 5);
             t.ScrollDown("m_pScroll");
         }, { { 5, 1 } }, 6 },
        { 1112, 5, "a page down, then the up arrow", [](V& t) {
             // The page step lands on 6, beyond the accepted position, and must not count merely
             // for having passed it.
             t.ScrollDown("m_pScroll", true);
             EXPECT_EQ(t.q->GetScrollMember("m_pScroll")->GetScrollPos(), 6);
             EXPECT_EQ(t.Cur(), 5);
             // One step back up is accepted, so the position can be reached from either side.
             t.ScrollUp("m_pScroll");
         }, { { 5, 1 } }, 6 },
        { 1113, 7, "填充路径 from the palette's menu", [](V& t) { t.PopupRight(600, 410, 33795); }, { { 7, 1 } }, 8 },
        { 1113, 7, "填充路径 from the button's menu", [](V& t) { t.PopupLeft(775, 390, 33795); }, { { 7, 2 } }, 8 },
        { 1113, 8, "历史记录, then 图案", [](V& t) {
             // A wrong choice must leave the frame open for the right one, which is then made with
             // the arrow key of the other direction.
             t.SelectBy("m_pCombo", 2, plat::VK_DOWN);
             // Shows that 历史记录 was refused, so the single record belongs to 图案.
             EXPECT_EQ(t.Cur(), 8);
             t.SelectBy("m_pCombo", 3, plat::VK_UP);
         }, { { 8, 1 } }, 9 },
        { 1114, 2, "44 typed over the 0", [](V& t) { t.Retype("m_pEdit1", "44"); }, { { 2, 1 } }, 3 },
        { 1114, 2, "44 typed after the 0", [](V& t) {
             // Focus is set directly and End moves the caret behind the existing 0, so typing
             // gives "044". Retype in the case above replaces the 0 and gives "44", which is
             // accepted.
             plat::set_focus(t.q->GetEditMember("m_pEdit1")->hwnd());
             t.drv.key(plat::VK_END);
             t.drv.type("44");
             t.Pause();
         }, {}, 2 },
        { 1115, 3, "a press beside the source", [](V& t) { t.DragFromTo(241, 400, 400, 410); }, {}, 3 },
        { 1115, 3, "dropped on the target's corner", [](V& t) { t.DragFromTo(250, 400, 412, 420); }, { { 3, 1 } }, 4 },
    });
}

// Several near misses share one value or key. 1120 takes "1.2" and "1.20" but not "1.200", so it
// goes by spelling and not by number. 1119 takes L with Ctrl as number 2 and with Ctrl+Shift as
// number 4, but not with Shift alone. A shortcut also depends on the frame: in 1127 Ctrl+M is
// refused on frame 1 and taken on frame 2.
TEST_F(Vector1101Test, Questions1116To1134)
{
    RunVectors(*this, {
        { 1116, 1, "Ctrl+Shift+I", [](V& t) { t.Keys('I', kCtrl | kShift); }, { { 1, 2 } }, 2 },
        { 1116, 1, "I", [](V& t) { t.Keys('I'); }, {}, 1 },
        { 1117, 3, "the corner", [](V& t) { t.ClickAt(602, 269); }, { { 3, 1 } }, 4 },
        { 1117, 3, "one pixel right", [](V& t) { t.ClickAt(603, 269); }, {}, 3 },
        { 1118, 3, "-20 with a blank, then without", [](V& t) {
             // The trailing blank makes the text differ from "-20", so the frame must stay at 3.
             t.Text("m_pEdit2", "-20 ");
             EXPECT_EQ(t.Cur(), 3);
             // No click follows: setting the right text is enough to move to frame 4.
             t.Text("m_pEdit2", "-20");
         }, { { 3, 1 } }, 4 },
        { 1119, 1, "Ctrl+Shift+L", [](V& t) { t.Keys('L', kCtrl | kShift); }, { { 1, 4 } }, 2 },
        { 1119, 1, "Ctrl+L", [](V& t) { t.Keys('L', kCtrl); }, { { 1, 2 } }, 2 },
        { 1119, 1, "Shift+L", [](V& t) { t.Keys('L', kShift); }, {}, 1 },
        { 1119, 1, "item 03_02_02", [](V& t) { t.ItemOf("m_pMenu", "03_02_02"); }, { { 1, 3 } }, 2 },
        { 1120, 3, "1.2", [](V& t) { t.Text("m_pEdit2", "1.2"); }, { { 3, 1 } }, 4 },
        { 1120, 3, "1.20", [](V& t) { t.Text("m_pEdit2", "1.20"); }, { { 3, 1 } }, 4 },
        { 1120, 3, "1.200, a blank before, a comma", [](V& t) {
             // Three refused spellings fit in one case because a single acceptance would move the
             // question off frame 3 and leave a record.
             t.Text("m_pEdit2", "1.200");
             t.Text("m_pEdit2", " 1.2");
             t.Text("m_pEdit2", "1,2");
         }, {}, 3 },
        { 1122, 2, "Ctrl+L moves one frame", [](V& t) { t.Keys('L', kCtrl); }, { { 2, 2 } }, 3 },
        { 1122, 6, "the frame's own menu", [](V& t) {
             // Confirms that the frame has put its own menu in place before an item of it is
             // chosen; the item counts for frame 6 through this menu.
             EXPECT_EQ(g_pfnGetCurrentMenu(), t.q->GetMenuMember("m_pMenu2"));
             t.ItemOf("m_pMenu2", "03_02_01");
         }, { { 6, 1 } }, 7 },
        { 1122, 7, "1.20", [](V& t) { t.Text("m_pEdit2", "1.20"); }, { { 7, 1 } }, 8 },
        { 1122, 10, "Ctrl+L", [](V& t) { t.Keys('L', kCtrl); }, { { 10, 2 } }, 11 },
        { 1123, 1, "Ctrl+M is no shortcut here", [](V& t) { t.Keys('M', kCtrl); }, {}, 1 },
        { 1124, 1, "Ctrl+Shift+M", [](V& t) { t.Keys('M', kCtrl | kShift); }, { { 1, 2 } }, 2 },
        { 1124, 1, "M", [](V& t) { t.Keys('M'); }, {}, 1 },
        { 1125, 2, "from the source's corner", [](V& t) { t.DragFromTo(499, 300, 550, 320); }, { { 2, 1 } }, 3 },
        { 1125, 2, "from one pixel left of it", [](V& t) { t.DragFromTo(498, 300, 550, 320); }, {}, 2 },
        { 1125, 2, "dropped one pixel right, then again on the corner", [](V& t) {
             // x 609 misses by one pixel. The second drag starts at the same point, which shows
             // that a failed drop leaves the source usable.
             t.DragFromTo(520, 270, 609, 355);
             EXPECT_EQ(t.Cur(), 2);
             t.DragFromTo(520, 270, 608, 355);
         }, { { 2, 1 } }, 3 },
        { 1127, 1, "Ctrl+M before the menu", [](V& t) { t.Keys('M', kCtrl); }, {}, 1 },
        { 1127, 2, "Ctrl+M", [](V& t) { t.Keys('M', kCtrl); }, { { 2, 2 } }, 3 },
        { 1128, 2, "drag 1", [](V& t) {
             t.DragFromTo(440, 350, 445, 190);
             // The question has two drags, and finishing the first must not leave the second one
             // running. The next case performs drag 2 from frame 3.
             EXPECT_EQ(t.q->IsDragging(2), 0);
         }, { { 2, 1 } }, 3 },
        { 1128, 3, "drag 2", [](V& t) { t.DragFromTo(600, 190, 600, 350); }, { { 3, 1 } }, 4 },
        { 1129, 1, "Ctrl+Shift+B", [](V& t) { t.Keys('B', kCtrl | kShift); }, { { 1, 2 } }, 2 },
        { 1129, 1, "B", [](V& t) { t.Keys('B'); }, {}, 1 },
        { 1130, 2, "黄色, then 全图", [](V& t) {
             // Going away from 全图 and back to it must not count as an answer; the next case shows
             // that 红色 does.
             t.SelectBy("m_pCombo", 1, plat::VK_DOWN);
             t.SelectBy("m_pCombo", 1, plat::VK_UP);
         }, {}, 2 },
        { 1130, 2, "红色", [](V& t) { t.ComboTo(t.q->GetComboMember("m_pCombo"), 1); }, { { 2, 1 } }, 3 },
        { 1130, 5, "-10", [](V& t) { t.Text("m_pEdit3", "-10"); }, { { 5, 1 } }, 6 },
        { 1131, 1, "no shortcut", [](V& t) { t.Keys('U', kCtrl); t.Keys('L', kCtrl); t.Keys('M', kCtrl); }, {}, 1 },
        { 1133, 3, "the corner", [](V& t) { t.ClickAt(557, 280); }, { { 3, 1 } }, 4 },
        { 1133, 3, "one pixel below", [](V& t) { t.ClickAt(557, 281); }, {}, 3 },
        { 1134, 1, "a click before the menu", [](V& t) { t.ClickAt(700, 480); }, { { 1, 1 } }, 2 },
    });
}

// Many of these frames judge their fields at the click and not while typing, so a case has to set
// the value first and then click. Others react at once, such as radio 1 in 1138 or the colour text
// in 1147, where "D007F3" passes and "d007f3" does not.
TEST_F(Vector1101Test, Questions1135To1148)
{
    RunVectors(*this, {
        { 1135, 2, "020 and 20 with a blank", [](V& t) { t.Text("m_pEdit", "020"); t.Text("m_pEdit", "20 "); }, {}, 2 },
        { 1135, 4, "the right edge", [](V& t) { t.ClickAt(677, 180); }, { { 4, 1 } }, 5 },
        { 1135, 4, "one pixel right", [](V& t) { t.ClickAt(678, 180); }, {}, 4 },
        { 1138, 2, "radios 2, 3 and 4", [](V& t) {
             // The wrong radios are tried in a row; since radio 1 alone moves the question on in
             // the next case, a wrongly accepted one would show at once.
             t.CheckClick("m_pRadio2");
             t.CheckClick("m_pRadio3");
             t.CheckClick("m_pRadio4");
         }, {}, 2 },
        { 1138, 2, "radio 1", [](V& t) { t.CheckClick("m_pRadio1"); }, { { 2, 1 } }, 3 },
        { 1138, 4, "two clicks at one place", [](V& t) { t.ClickAt(250, 250); t.ClickAt(250, 250); }, { { 4, 1 }, { 5, 1 } }, 6 },
        { 1140, 1, "Ctrl+Shift+L", [](V& t) { t.Keys('L', kCtrl | kShift); }, { { 1, 2 } }, 2 },
        { 1140, 1, "L", [](V& t) { t.Keys('L'); }, {}, 1 },
        { 1140, 2, "from one pixel left of the source", [](V& t) { t.DragFromTo(671, 340, 500, 340); }, {}, 2 },
        { 1140, 2, "released one pixel below the target", [](V& t) { t.DragFromTo(680, 340, 500, 348); }, {}, 2 },
        { 1140, 2, "released on its bottom edge", [](V& t) { t.DragFromTo(680, 340, 500, 347); }, { { 2, 1 } }, 3 },
        { 1141, 1, "Ctrl+M", [](V& t) { t.Keys('M', kCtrl); }, { { 1, 2 } }, 2 },
        { 1142, 2, "released at x 439", [](V& t) { t.DragFromTo(680, 340, 439, 337); }, {}, 2 },
        { 1142, 2, "released at x 440", [](V& t) { t.DragFromTo(680, 340, 440, 337); }, { { 2, 1 } }, 3 },
        { 1142, 3, "the second picture from its own source", [](V& t) {
             // (680, 340) is the source that frame 2 used. On frame 3 it must no longer work, even
             // though the drop point is the right one.
             t.DragFromTo(680, 340, 500, 340);
             EXPECT_EQ(t.Cur(), 3);
             // Same drop point, but from the second picture's source, so the start of the drag is
             // what decides.
             t.DragFromTo(420, 340, 500, 340);
         }, { { 3, 1 } }, 4 },
        { 1144, 1, "the palette's button", [](V& t) { t.ClickAt(712, 523); }, { { 1, 2 } }, 2 },
        { 1144, 1, "复制通道", [](V& t) { t.PopupLeft(770, 370, 32808); }, {}, 1 },
        { 1144, 1, "新通道", [](V& t) { t.PopupLeft(770, 370, 33062); }, { { 1, 1 } }, 2 },
        { 1145, 3, "a click in the area with the pane open", [](V& t) {
             // With the pane open, one click has to do two things: close the pane and count as the
             // answer.
             t.OpenPane("m_pMenu", "05");
             t.ClickAt(690, 530);
             EXPECT_FALSE(t.IsOpen("m_pMenu"));
         }, { { 3, 1 } }, 4 },
        { 1145, 3, "a click elsewhere closes the pane", [](V& t) {
             // The counterpart of the case above: a click outside the area closes the pane too,
             // but is not recorded.
             t.OpenPane("m_pMenu", "05");
             t.ClickAt(700, 300);
             EXPECT_FALSE(t.IsOpen("m_pMenu"));
         }, {}, 3 },
        { 1146, 2, "the channels menu opens with its right edge at the cursor", [](V& t) {
             // Here the menu follows the cursor, unlike the styles menu of 1112 with its fixed
             // place.
             plat::Point corner = t.PopupCornerInFrame(770, 370);
             // The left edge is the cursor's x less the width of the menu, so it is compared
             // loosely and not tied to one width.
             EXPECT_LT(corner.x, 770);
             // The top edge lies one pixel below the press at y 370.
             EXPECT_EQ(corner.y, 371);
         }, {}, 2 },
        { 1146, 3, "with the first radio still checked", [](V& t) { t.ClickAt(250, 380); }, {}, 3 },
        { 1146, 3, "after radio 3", [](V& t) { t.CheckClick("m_pRadio3"); t.ClickAt(250, 380); }, { { 3, 1 } }, 4 },
        { 1146, 8, "typing alone, then 50 kept", [](V& t) {
             // 70 is the right value, yet typing it must not move the question on before the
             // click.
             t.Retype("m_pEdit4", "70");
             EXPECT_EQ(t.Cur(), 8);
             // Putting 50 back before the click shows that the value standing at the click counts,
             // not one that was there earlier.
             t.Text("m_pEdit4", "50");
             t.ClickAt(500, 210);
         }, {}, 8 },
        { 1146, 8, "70 and the click", [](V& t) { t.Text("m_pEdit4", "70"); t.ClickAt(500, 210); }, { { 8, 1 } }, 9 },
        { 1147, 1, "新专色通道", [](V& t) { t.PopupLeft(770, 370, 33851); }, { { 1, 1 } }, 2 },
        { 1147, 2, "Color 1 and color1", [](V& t) {
             // Two near misses, one with a capital letter and one without the blank. Each gets its
             // own click because the name is judged only then; "color 1" in the next case passes.
             t.Text("m_pEdit1", "Color 1");
             t.ClickAt(280, 320);
             t.Text("m_pEdit1", "color1");
             t.ClickAt(280, 320);
         }, {}, 2 },
        { 1147, 2, "color 1", [](V& t) { t.Text("m_pEdit1", "color 1"); t.ClickAt(280, 320); }, { { 2, 1 } }, 3 },
        { 1147, 3, "lower case", [](V& t) { t.Text("m_pEdit2", "d007f3"); }, {}, 3 },
        { 1147, 3, "D007F3", [](V& t) { t.Text("m_pEdit2", "D007F3"); }, { { 3, 1 } }, 4 },
        { 1148, 1, "新专色通道", [](V& t) { t.PopupLeft(770, 370, 33851); }, { { 1, 1 } }, 2 },
    });
}

} // namespace vectors_1101_test
