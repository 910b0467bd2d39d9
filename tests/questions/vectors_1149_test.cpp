// Edge cases of questions 1149 to 1200 written from their descriptions, independently of the tables:
// each reaches a frame along the main path, does what the case says and checks what was recorded
// and where the question stands.
#include "vector_runner.h"

#include <functional>

namespace vectors_1149_test {

using namespace qtest;

// Feeds near misses and alternative routes to single frames and compares the outcome with a table
// row, laid out as question, starting frame, label, action, expected records and final frame. The
// actions receive the fixture as t and work through its helpers; Set1149 bundles the settings that
// several rows of 1149 share. An empty record list with an unchanged frame stands for refused
// input. Neighbouring questions are often paired with the same input and opposite results, as with
// 1159 and 1160, so a change to one should be checked against the other.
class Vector1149Test : public VectorKit {
};

using V = Vector1149Test;
using Vector = VectorCase<V>;

// The four values of 1149's frame 2, with the blend list at `mode`.
void Set1149(V& t, int mode)
{
    // Fills the frame without clicking, so the caller decides whether the values get judged. With
    // mode 15 and no click 1149 stays on frame 2; with mode 15 and a click at (546, 155) it moves
    // to frame 3.
    t.Text("m_pEdit", "65");
    t.ComboTo(t.q->GetComboMember("m_pCombo1"), 4);
    t.ComboTo(t.q->GetComboMember("m_pCombo2"), 5);
    // The one value that varies: 15 is the accepted entry, 相加, and 16 is 减去, which is refused even
    // with a click.
    t.ComboTo(t.q->GetComboMember("m_pCombo3"), mode);
}

// The same command is numbered by its route: deleting the channel in 1151 gives 1 from the
// channel's menu, 2 from the palette menu and 3 by dropping it on the bin. The first argument of
// PopupText selects the right button when true and a plain press when false.
TEST_F(Vector1149Test, Questions1149To1154)
{
    RunVectors(*this, {
        { 1149, 2, "the values alone", [](V& t) { Set1149(t, 15); }, {}, 2 },
        { 1149, 2, "减去 in place of 相加", [](V& t) { Set1149(t, 16); t.ClickAt(500, 140); }, {}, 2 },
        { 1149, 2, "all four values and the click", [](V& t) { Set1149(t, 15); t.ClickAt(546, 155); }, { { 2, 1 } }, 3 },
        { 1150, 2, "another file, then 月季花.dvn", [](V& t) {
             // Another file must be refused without blocking the list, so that the right entry can
             // still be chosen after it.
             t.Pick("m_pCombo1", 4, 5);
             EXPECT_EQ(t.Cur(), 2);
             // Choosing the entry is enough; no click is needed to reach frame 3.
             t.ComboTo(t.q->GetComboMember("m_pCombo1"), 1);
         }, { { 2, 1 } }, 3 },
        { 1150, 4, "the box ticked", [](V& t) { t.CheckClick("m_pCheck1"); }, { { 4, 1 } }, 5 },
        { 1151, 2, "删除通道 from the channel's menu", [](V& t) { t.PopupRight(650, 480, 32900); }, { { 2, 1 } }, 3 },
        { 1151, 2, "删除通道 from the palette menu", [](V& t) { t.PopupLeft(777, 375, 32900); }, { { 2, 2 } }, 3 },
        { 1151, 2, "a press in the channel shows no popup", [](V& t) {
             // The channel's menu belongs to the right button: 删除通道 is found there in the first
             // case of 1151, but not with a plain press at the same point.
             EXPECT_FALSE(t.PopupText(false, 650, 480, "删除通道"));
         }, {}, 2 },
        { 1151, 2, "dropped on the bin", [](V& t) { t.DragFromTo(650, 480, 741, 543); }, { { 2, 3 } }, 3 },
        { 1151, 2, "dropped at x 740", [](V& t) {
             // x 740 is one short of the bin's accepted 741.
             t.DragFromTo(650, 480, 740, 530);
             // The missed drop must also have ended the drag, which the unchanged frame alone
             // would not show.
             EXPECT_EQ(t.q->IsDragging(), 0);
         }, {}, 2 },
        { 1152, 1, "the channel's right edge", [](V& t) { t.ClickAt(771, 430); }, { { 1, 1 } }, 2 },
        { 1152, 2, "a right press one pixel past the channel", [](V& t) {
             // x 771 still counts as a click on the channel in frame 1, but opens no popup in
             // frame 2. The two areas have different right edges and should not be merged.
             EXPECT_FALSE(t.PopupText(true, 771, 430, "复制通道. . ."));
         }, {}, 2 },
        { 1152, 2, "复制通道 from the palette menu", [](V& t) { t.PopupLeft(788, 364, 32808); }, { { 2, 2 } }, 3 },
        { 1153, 4, "合并通道 does nothing", [](V& t) { t.PopupLeft(777, 375, 33706); }, {}, 4 },
        { 1153, 4, "分离通道", [](V& t) { t.PopupLeft(777, 375, 33854); }, { { 4, 1 } }, 5 },
        { 1154, 5, "a single press", [](V& t) { t.ClickAt(320, 430); }, {}, 5 },
        { 1154, 5, "a double-click", [](V& t) { t.DblAt(320, 430); }, { { 5, 1 } }, 6 },
        { 1154, 7, "item 03_01_01 of the second menu", [](V& t) { t.ItemOf("m_pMenu2", "03_01_01"); }, {}, 7 },
        { 1154, 7, "item 03_01_02 of the second menu", [](V& t) { t.ItemOf("m_pMenu2", "03_01_02"); }, { { 7, 1 } }, 8 },
        { 1154, 9, "合并通道", [](V& t) { t.PopupLeft(777, 375, 33706); }, { { 9, 1 } }, 10 },
    });
}

// Modifier keys decide several of these: 1159 needs Shift on frames 1 and 3, while 1160 refuses
// Shift alone on frame 3 and takes Shift with Alt. On frame 2 the two questions want different
// places: (771, 510) passes in 1159 and fails in 1160, and (700, 497) does the reverse.
TEST_F(Vector1149Test, Questions1155To1162)
{
    RunVectors(*this, {
        { 1155, 2, "蓝, then Alpha 1", [](V& t) {
             // 蓝 is refused first, which shows that a change of the list is not enough; it has to
             // arrive at Alpha 1, entry 3.
             t.Pick("m_pCombo", 0, 1);
             EXPECT_EQ(t.Cur(), 2);
             t.ComboTo(t.q->GetComboMember("m_pCombo"), 3);
         }, { { 2, 1 } }, 3 },
        { 1156, 3, "the initial radio states", [](V& t) { t.ClickAt(540, 200); }, {}, 3 },
        { 1156, 3, "the second operation clicked", [](V& t) {
             // The radio has to be changed before the click, because the case above shows the same
             // click refused with the initial states.
             t.CheckClick("m_pRadio2");
             // Choosing the second radio must clear the first, or both would be set when the click
             // is judged.
             EXPECT_EQ(t.q->GetButtonMember("m_pRadio1")->GetCheck(), 0);
             t.ClickAt(540, 200);
         }, { { 3, 1 } }, 4 },
        { 1157, 1, "a press beside the button", [](V& t) {
             // x 767 lies beside the button that the next cases press at 777, so no popup with the
             // command may appear.
             EXPECT_FALSE(t.PopupText(false, 767, 375, "合并专色通道(G)"));
         }, {}, 1 },
        { 1157, 1, "dismissed", [](V& t) { t.PopupLeft(777, 375, 0); }, {}, 1 },
        { 1157, 1, "分离通道", [](V& t) { t.PopupLeft(777, 375, 33854); }, {}, 1 },
        { 1159, 1, "with Shift", [](V& t) { t.ClickAt(660, 530, kShift); }, { { 1, 1 } }, 2 },
        { 1159, 2, "(771, 510)", [](V& t) { t.ClickAt(771, 510); }, { { 2, 1 } }, 3 },
        { 1160, 2, "(771, 510)", [](V& t) { t.ClickAt(771, 510); }, {}, 2 },
        { 1159, 2, "(700, 497)", [](V& t) { t.ClickAt(700, 497); }, {}, 2 },
        { 1160, 2, "(700, 497)", [](V& t) { t.ClickAt(700, 497); }, { { 2, 1 } }, 3 },
        { 1159, 3, "without Shift", [](V& t) { t.ClickAt(660, 530); }, {}, 3 },
        { 1160, 3, "with Shift alone", [](V& t) { t.ClickAt(660, 530, kShift); }, {}, 3 },
        { 1160, 3, "with Shift and Alt", [](V& t) { t.ClickAt(660, 530, kShift | kAlt); }, { { 3, 1 } }, 4 },
        { 1161, 2, "the initial 80", [](V& t) { t.ClickAt(500, 240); }, {}, 2 },
        { 1161, 2, "70 and a blank", [](V& t) { t.Text("m_pEdit", "70 "); t.ClickAt(500, 240); }, {}, 2 },
        { 1162, 2, "a click elsewhere closes the pane", [](V& t) {
             // The click falls on nothing that answers the frame. It closes the pane and leaves
             // the question where it is.
             t.OpenPane("m_pMenu", "04");
             t.ClickAt(700, 560);
             EXPECT_FALSE(t.IsOpen("m_pMenu"));
         }, {}, 2 },
        { 1162, 2, "the mask button with the pane open", [](V& t) {
             // The same open pane as above, but now the click is on the mask button: it closes the
             // pane and is also taken as the answer.
             t.OpenPane("m_pMenu", "04");
             t.ClickAt(640, 530);
             EXPECT_FALSE(t.IsOpen("m_pMenu"));
         }, { { 2, 2 } }, 3 },
        { 1162, 3, "图层蒙版选项 from the mask's menu", [](V& t) { t.PopupRight(690, 480, 33864); }, { { 3, 1 } }, 4 },
        { 1162, 3, "a double-click on the mask", [](V& t) { t.DblAt(690, 480); }, { { 3, 2 } }, 4 },
        { 1162, 4, "the initial 100", [](V& t) { t.ClickAt(500, 270); }, {}, 4 },
    });
}

// Not every clickable area is a rectangle: in 1168 (576, 322) and (575, 323) are inside while
// (576, 323) is outside, which cuts off the corner. Keys depend on frame and modifier as well.
// Delete is refused on frame 7 of 1163 and taken on frame 8, and frame 8 of 1168 wants it with
// Alt.
TEST_F(Vector1149Test, Questions1163To1170)
{
    RunVectors(*this, {
        { 1163, 7, "Delete before the menu frame", [](V& t) { t.Keys(plat::VK_DELETE); }, {}, 7 },
        { 1163, 8, "Delete", [](V& t) { t.Keys(plat::VK_DELETE); }, { { 8, 2 } }, 9 },
        { 1164, 7, "item 02_10", [](V& t) { t.ItemOf("m_pMenu", "02_10"); }, { { 7, 1 } }, 8 },
        { 1165, 1, "a right press beside the mask", [](V& t) {
             // x 669 is beside the mask, so the right press must not bring up the menu that the
             // next case opens at x 690.
             EXPECT_FALSE(t.PopupText(true, 669, 450, "启用图层蒙版"));
         }, {}, 1 },
        { 1165, 1, "启用图层蒙版", [](V& t) { t.PopupRight(690, 460, 33866); }, { { 1, 1 } }, 2 },
        { 1165, 2, "扔掉图层蒙版", [](V& t) { t.PopupRight(690, 460, 33865); }, { { 2, 2 } }, 3 },
        { 1167, 2, "typed up to the whole text", [](V& t) {
             // The first three of four characters must not be enough, so a partial match is
             // refused.
             t.Retype("m_pEdit", "使用蒙");
             EXPECT_EQ(t.Cur(), 2);
             // The complete text moves the question on without a click.
             t.Retype("m_pEdit", "使用蒙版");
         }, { { 2, 1 } }, 3 },
        { 1167, 3, "(78, 170)", [](V& t) { t.ClickAt(78, 170); }, { { 3, 1 } }, 4 },
        { 1167, 3, "(78, 169)", [](V& t) { t.ClickAt(78, 169); }, {}, 3 },
        { 1167, 3, "(98, 174)", [](V& t) { t.ClickAt(98, 174); }, {}, 3 },
        { 1167, 4, "Ctrl+C and Ctrl+Shift+V", [](V& t) { t.Keys('C', kCtrl); t.Keys('V', kCtrl | kShift); }, {}, 4 },
        { 1167, 4, "Ctrl+A once", [](V& t) { t.Keys('A', kCtrl); }, { { 4, 2 } }, 5 },
        { 1167, 5, "Ctrl+A and Ctrl+Shift+V", [](V& t) { t.Keys('A', kCtrl); t.Keys('V', kCtrl | kShift); }, {}, 5 },
        { 1167, 9, "Ctrl+V", [](V& t) { t.Keys('V', kCtrl); }, {}, 9 },
        { 1167, 9, "Ctrl+Shift+V", [](V& t) { t.Keys('V', kCtrl | kShift); }, { { 9, 2 } }, 10 },
        { 1168, 5, "(576, 322)", [](V& t) { t.ClickAt(576, 322); }, { { 5, 1 } }, 6 },
        { 1168, 5, "(576, 323)", [](V& t) { t.ClickAt(576, 323); }, {}, 5 },
        { 1168, 5, "(575, 323)", [](V& t) { t.ClickAt(575, 323); }, { { 5, 1 } }, 6 },
        { 1168, 8, "Delete without Alt", [](V& t) { t.Keys(plat::VK_DELETE); }, {}, 8 },
        { 1168, 8, "Alt+Delete", [](V& t) { t.Keys(plat::VK_DELETE, kAlt); }, { { 8, 1 } }, 9 },
    });
}

// What a click does to an open pane depends on the frame: on some it closes the pane, on others
// the pane stays. The name and document of 1174 count only together and only after a click, so
// each is tried alone and then both without the click.
TEST_F(Vector1149Test, Questions1171To1177)
{
    RunVectors(*this, {
        { 1171, 1, "the palette menu dismissed", [](V& t) {
             // The pane is opened first to see what becomes of it when a popup is opened over it
             // and dismissed.
             t.OpenPane("m_pMenu", "04");
             // Command 0 stands for dismissing the popup without a choice. Nothing is recorded,
             // yet the pane is closed by then.
             t.PopupLeft(777, 375, 0);
             EXPECT_FALSE(t.IsOpen("m_pMenu"));
         }, {}, 1 },
        { 1171, 1, "新图层 from the palette menu", [](V& t) { t.PopupLeft(777, 375, 33062); }, { { 1, 4 } }, 2 },
        { 1171, 1, "the new-layer button", [](V& t) { t.ClickAt(730, 535); }, { { 1, 3 } }, 2 },
        { 1172, 1, "Ctrl+J", [](V& t) { t.Keys('J', kCtrl); }, {}, 1 },
        { 1172, 1, "Ctrl+Shift+J", [](V& t) { t.Keys('J', kCtrl | kShift); }, { { 1, 3 } }, 2 },
        { 1173, 1, "a click leaves the pane open", [](V& t) {
             // The point (700, 560) closed the pane in 1162. Here the pane stays open, so the
             // behaviour goes with the frame and not with the place clicked.
             t.OpenPane("m_pMenu", "04");
             t.ClickAt(700, 560);
             EXPECT_TRUE(t.IsOpen("m_pMenu"));
         }, {}, 1 },
        { 1174, 1, "a click leaves the pane open", [](V& t) {
             // Repeats the check of 1173 because the same behaviour has to hold for this question
             // too.
             t.OpenPane("m_pMenu", "04");
             t.ClickAt(700, 560);
             EXPECT_TRUE(t.IsOpen("m_pMenu"));
         }, {}, 1 },
        { 1176, 4, "a click leaves the pane open", [](V& t) {
             // Frame 4 works with m_pMenu2 and leaves it open, whereas frame 2 of the same
             // question closes m_pMenu1 on a click.
             t.OpenPane("m_pMenu2", "04");
             t.ClickAt(700, 560);
             EXPECT_TRUE(t.IsOpen("m_pMenu2"));
         }, {}, 4 },
        { 1173, 2, "the initial name", [](V& t) { t.ClickAt(300, 310); }, {}, 2 },
        { 1173, 2, "人物", [](V& t) { t.Text("m_pEdit1", "人物"); t.ClickAt(300, 310); }, { { 2, 1 } }, 3 },
        { 1174, 2, "the name alone", [](V& t) { t.Text("m_pEdit", "小鸭"); t.ClickAt(540, 240); }, {}, 2 },
        { 1174, 2, "the document alone", [](V& t) {
             // The document is chosen and clicked, but the name is still the initial one, so the
             // click must be refused.
             t.ComboTo(t.q->GetComboMember("m_pCombo"), 1);
             t.ClickAt(540, 240);
         }, {}, 2 },
        { 1174, 2, "both set, no click", [](V& t) {
             // Both values are right, yet nothing may be recorded until the click comes.
             t.Text("m_pEdit", "小鸭");
             t.ComboTo(t.q->GetComboMember("m_pCombo"), 1);
         }, {}, 2 },
        { 1175, 3, "新建", [](V& t) { t.Pick("m_pCombo1", 1, 2); }, {}, 3 },
        { 1175, 6, "变暗", [](V& t) { t.ComboTo(t.q->GetComboMember("m_pCombo2"), 2); }, {}, 6 },
        { 1176, 2, "a single press only closes the pane", [](V& t) {
             // One press at the hot spot closes the pane without answering; the next case needs a
             // double-click at the same point to go on.
             t.OpenPane("m_pMenu1", "04");
             t.ClickAt(700, 490);
             EXPECT_FALSE(t.IsOpen("m_pMenu1"));
         }, {}, 2 },
        { 1176, 2, "a double-click", [](V& t) { t.DblAt(700, 490); }, { { 2, 2 } }, 3 },
        { 1177, 2, "删除图层 from the layer's menu", [](V& t) { t.PopupRight(700, 445, 32900); }, { { 2, 2 } }, 3 },
        { 1177, 2, "删除图层 from the palette menu", [](V& t) { t.PopupLeft(777, 375, 32900); }, { { 2, 3 } }, 3 },
        { 1177, 2, "拷贝图层样式 from the layer's menu", [](V& t) { t.PopupRight(700, 445, 33875); }, {}, 2 },
    });
}

// The bin in 1178 ends at (772, 543) inclusive, and one pixel further in either direction is
// refused. Ctrl+Shift+E is accepted on frame 2 of both 1182 and 1183, while plain Ctrl+E is
// refused on frame 2 of 1183 and on frame 1 of 1182.
TEST_F(Vector1149Test, Questions1178To1186)
{
    RunVectors(*this, {
        { 1178, 1, "dropped on the bin's far corner", [](V& t) { t.DragFromTo(700, 450, 772, 543); }, { { 1, 1 } }, 2 },
        { 1178, 1, "dropped at x 773", [](V& t) { t.DragFromTo(700, 450, 773, 543); }, {}, 1 },
        { 1178, 1, "dropped at y 544", [](V& t) {
             // Only y is past the corner here, 544 against 543; the case above does the same for
             // x.
             t.DragFromTo(700, 450, 772, 544);
             // The drag must be over after the miss, not waiting for another release.
             EXPECT_EQ(t.q->IsDragging(), 0);
         }, {}, 1 },
        { 1179, 2, "a press on the drag source", [](V& t) { t.DragFromTo(210, 340, 240, 480); }, {}, 2 },
        { 1179, 3, "a press beside the source", [](V& t) {
             // The press is held while the state is checked, so a source that is too wide would be
             // noticed even though the drop itself is not recorded.
             t.drv.move(t.Screen(195, 340)).press();
             EXPECT_EQ(t.q->IsDragging(), 0);
             t.drv.move(t.Screen(240, 480)).release();
             t.Pause();
         }, {}, 3 },
        { 1179, 3, "dropped on the document", [](V& t) { t.DragFromTo(210, 340, 240, 480); }, { { 3, 1 } }, 4 },
        { 1182, 2, "新组自链接的 of menu 296", [](V& t) {
             // When the text is found, PopupText also chooses the entry: the case expects a record
             // and frame 3 with no further action.
             EXPECT_TRUE(t.PopupText(false, 777, 375, "新组自链接的 . . ."));
         }, { { 2, 2 } }, 3 },
        { 1182, 2, "合并链接图层 of menu 296", [](V& t) {
             // A different entry with the same expected number 2, so the two commands count as one
             // route.
             EXPECT_TRUE(t.PopupText(false, 777, 375, "合并链接图层"));
         }, { { 2, 2 } }, 3 },
        { 1182, 2, "Ctrl+Shift+E", [](V& t) { t.Keys('E', kCtrl | kShift); }, { { 2, 3 } }, 3 },
        { 1183, 2, "Ctrl+E", [](V& t) { t.Keys('E', kCtrl); }, {}, 2 },
        { 1183, 2, "Ctrl+Shift+E", [](V& t) { t.Keys('E', kCtrl | kShift); }, { { 2, 3 } }, 3 },
        { 1182, 2, "a click leaves the pane open", [](V& t) {
             // Unlike 1185 below, a click on this frame must leave the pane alone.
             t.OpenPane("m_pMenu", "04");
             t.ClickAt(700, 560);
             EXPECT_TRUE(t.IsOpen("m_pMenu"));
         }, {}, 2 },
        { 1185, 1, "the later hot spot only closes the pane", [](V& t) {
             // The point clicked belongs to a later step, so with the pane open the click may
             // close the pane but must not be recorded.
             t.OpenPane("m_pMenu", "04");
             t.ClickAt(590, 485);
             EXPECT_FALSE(t.IsOpen("m_pMenu"));
         }, {}, 1 },
        { 1182, 1, "Ctrl+E before the menu frame", [](V& t) { t.Keys('E', kCtrl); }, {}, 1 },
        { 1186, 1, "another mode, then 柔光", [](V& t) {
             // A wrong mode is refused and must not prevent 柔光, entry 11, from being taken
             // afterwards.
             t.Pick("m_pCombo", 13, 12);
             EXPECT_EQ(t.Cur(), 1);
             t.ComboTo(t.q->GetComboMember("m_pCombo"), 11);
         }, { { 1, 1 } }, 2 },
    });
}

// For the drawing in 1191 the start and the end are judged separately. A start at x 121, one short
// of the accepted 122, gives no overlay, while an end at x 433, one past 432, gives an overlay but
// no answer. Text has to match in full: "0255" and " 255" fail where "255" passes, and 红玫 fails
// where 红玫瑰 passes.
TEST_F(Vector1149Test, Questions1187To1200)
{
    RunVectors(*this, {
        { 1187, 1, "Ctrl+Shift+G", [](V& t) { t.Keys('G', kCtrl | kShift); }, { { 1, 2 } }, 2 },
        { 1188, 2, "the initial name", [](V& t) { t.ClickAt(550, 260); }, {}, 2 },
        { 1188, 2, "考试", [](V& t) { t.Text("m_pEdit1", "考试"); t.ClickAt(550, 260); }, { { 2, 1 } }, 3 },
        { 1188, 3, "2, 5, 5 typed over 0", [](V& t) { t.Retype("m_pEdit2", "255"); }, { { 3, 1 } }, 4 },
        { 1188, 3, "0255", [](V& t) { t.Text("m_pEdit2", "0255"); }, {}, 3 },
        { 1188, 3, "a blank before 255", [](V& t) { t.Text("m_pEdit2", " 255"); }, {}, 3 },
        { 1189, 2, "the mode alone", [](V& t) {
             // The mode is set but the name is left as it was; the next case does the opposite.
             // Neither half is enough for the click.
             t.ComboTo(t.q->GetComboMember("m_pCombo"), 20);
             t.ClickAt(550, 260);
         }, {}, 2 },
        { 1189, 2, "the name alone", [](V& t) { t.Text("m_pEdit", "考试"); t.ClickAt(550, 260); }, {}, 2 },
        { 1190, 2, "Ctrl+C and Ctrl+Shift+V", [](V& t) { t.Keys('C', kCtrl); t.Keys('V', kCtrl | kShift); }, {}, 2 },
        { 1190, 2, "Ctrl+Shift+A", [](V& t) { t.Keys('A', kCtrl | kShift); }, { { 2, 2 } }, 3 },
        { 1190, 3, "Ctrl+Shift+V", [](V& t) { t.Keys('V', kCtrl | kShift); }, {}, 3 },
        { 1190, 5, "Ctrl+V", [](V& t) { t.Keys('V', kCtrl); }, {}, 5 },
        { 1190, 4, "no menu on the frame", [](V&) { EXPECT_EQ(g_pfnGetCurrentMenu(), nullptr); }, {}, 4 },
        { 1191, 1, "another flyout command", [](V& t) { t.PopupRight(50, 320, 33752); }, {}, 1 },
        { 1191, 1, "dismissed", [](V& t) { t.PopupRight(50, 320, 0); }, {}, 1 },
        { 1191, 1, "自定义形状工具", [](V& t) { t.PopupRight(50, 320, 32928); }, { { 1, 1 } }, 2 },
        { 1191, 4, "from (122, 85) to (432, 398)", [](V& t) { EXPECT_TRUE(t.DrawFromTo({ 122, 85 }, { 432, 398 })); }, { { 4, 1 } }, 5 },
        { 1191, 4, "from (322, 285) to the end point", [](V& t) { EXPECT_TRUE(t.DrawFromTo({ 322, 285 }, { 332, 298 })); }, { { 4, 1 } }, 5 },
        { 1191, 4, "from (121, 185)", [](V& t) { EXPECT_FALSE(t.DrawFromTo({ 121, 185 }, { 332, 298 })); }, {}, 4 },
        { 1191, 4, "released at (433, 298), then drawn again", [](V& t) {
             // The result is true because the start is valid; the release at x 433 is what fails.
             EXPECT_TRUE(t.DrawFromTo({ 222, 185 }, { 433, 298 }));
             // The failed drawing must leave the question on frame 4, so the single record comes
             // from the second one.
             EXPECT_EQ(t.Cur(), 4);
             // Drawing again from the same start shows that the missed attempt has left nothing in
             // the way.
             EXPECT_TRUE(t.DrawFromTo({ 222, 185 }, { 332, 298 }));
         }, { { 4, 1 } }, 5 },
        { 1192, 2, "白色", [](V& t) { t.Pick("m_pCombo1", 5, 6); }, {}, 2 },
        { 1192, 5, "the initial state", [](V& t) { t.ClickAt(500, 200); }, {}, 5 },
        { 1192, 5, "ticked, 颜色加深 and 60", [](V& t) {
             // The check box, the mode and the number are all set before the click, since the case
             // above has the same click refused in the initial state.
             t.CheckClick("m_pCheck");
             t.ComboTo(t.q->GetComboMember("m_pCombo2"), 6);
             t.Text("m_pEdit", "60");
             t.ClickAt(500, 200);
         }, { { 5, 1 } }, 6 },
        { 1193, 4, "a single press", [](V& t) { t.ClickAt(200, 100); }, {}, 4 },
        { 1193, 6, "色相", [](V& t) { t.ComboTo(t.q->GetComboMember("m_pCombo"), 19); }, {}, 6 },
        { 1193, 7, "80 without the sign, then 80%", [](V& t) {
             // The percent sign is part of the expected text, so the bare number must not move the
             // question on.
             t.Retype("m_pEdit", "80");
             EXPECT_EQ(t.Cur(), 7);
             // With the sign the text is complete and is accepted without a click.
             t.Text("m_pEdit", "80%");
         }, { { 7, 1 } }, 8 },
        { 1193, 8, "the box ticked", [](V& t) { t.CheckClick("m_pCheck"); }, { { 8, 1 } }, 9 },
        { 1194, 3, "the box ticked", [](V& t) { t.CheckClick("m_pCheck"); }, { { 3, 1 } }, 4 },
        { 1197, 3, "the initial 1", [](V& t) { t.ClickAt(450, 290); }, {}, 3 },
        { 1197, 3, "10 and a blank", [](V& t) { t.Text("m_pEdit", "10 "); t.ClickAt(450, 290); }, {}, 3 },
        { 1197, 3, "10", [](V& t) { t.Text("m_pEdit", "10"); t.ClickAt(450, 290); }, { { 3, 1 } }, 4 },
        { 1198, 1, "beside the hot spot", [](V& t) { t.ClickAt(624, 470); }, {}, 1 },
        { 1200, 3, "红玫", [](V& t) { t.Retype("m_pEdit", "红玫"); }, {}, 3 },
        { 1200, 3, "红玫瑰", [](V& t) { t.Retype("m_pEdit", "红玫瑰"); }, { { 3, 1 } }, 4 },
        { 1200, 5, "旗帜", [](V& t) { t.ComboTo(t.q->GetComboMember("m_pCombo"), 9); }, {}, 5 },
        { 1200, 5, "波浪", [](V& t) { t.ComboTo(t.q->GetComboMember("m_pCombo"), 10); }, { { 5, 1 } }, 6 },
        { 1200, 1, "keys do nothing", [](V& t) { t.Keys(plat::VK_RETURN); t.Keys('A', kCtrl); }, {}, 1 },
    });
}

} // namespace vectors_1149_test
