// Edge cases of questions 1001 to 1044 written from their descriptions, independently of the tables:
// each reaches a frame along the main path, does what the case says and checks what was recorded
// and where the question stands. They are the check of the tables' transcription.
#include "vector_runner.h"

#include <algorithm>
#include <functional>

namespace vectors_test {

using namespace qtest;

// Plays user input against scripted questions and compares the records and the current frame with
// what each row expects. RunVectors takes the rows of a test, and a row's action drives the
// question through t: it opens panes, fills controls, clicks, drags or presses keys. Many rows
// form pairs that differ in a single detail, such as one pixel, one character or one modifier, so
// that both sides of a limit are held. A record holds the frame and a number for the way it was
// passed; in 1001 a double click gives { 1, 2 } and Ctrl+O gives { 1, 3 }.
class VectorTest : public VectorKit {
};

using V = VectorTest;
using Vector = VectorCase<V>;

TEST_F(VectorTest, Questions1001To1006)
{
    // Edge pixels belong to their area: 70,86 and 575,539 both count on frame 1 of 1001, while x
    // 69 does not. A shortcut belongs to its frame, so Ctrl+O passes frame 1 and is ignored on
    // frame 4. Entered text is taken literally, so 20 followed by a blank is refused where 20 is
    // accepted.
    RunVectors(*this, {
        { 1001, 1, "double click at the top-left corner", [](V& t) { t.DblAt(70, 86); }, { { 1, 2 } }, 2 },
        { 1001, 1, "double click at the bottom-right corner", [](V& t) { t.DblAt(575, 539); }, { { 1, 2 } }, 2 },
        { 1001, 1, "double click left of the area", [](V& t) { t.DblAt(69, 300); }, {}, 1 },
        { 1001, 1, "Ctrl+O", [](V& t) { t.Keys('O', kCtrl); }, { { 1, 3 } }, 2 },
        { 1001, 1, "Ctrl+K belongs to frame 4", [](V& t) { t.Keys('K', kCtrl); }, {}, 1 },
        { 1001, 1, "a single click closes the open pane", [](V& t) {
             // The pane must be open before the click, or the check below would pass without
             // proving that the click closed it.
             t.OpenPane("m_pMenu1", "01");
             t.ClickAt(400, 300); // beside pane 01, which reaches x 308
             EXPECT_FALSE(t.IsOpen("m_pMenu1"));
         }, {}, 1 },
        { 1001, 4, "Ctrl+Shift+K", [](V& t) { t.Keys('K', kCtrl | kShift); }, { { 4, 2 } }, 5 },
        { 1001, 4, "Ctrl+O belongs to frame 1", [](V& t) { t.Keys('O', kCtrl); }, {}, 4 },
        { 1001, 5, "20 and the OK corner", [](V& t) { t.Text("m_pEdit", "20"); t.ClickAt(460, 212); }, { { 5, 1 } }, 6 },
        { 1001, 5, "20 with a blank", [](V& t) { t.Text("m_pEdit", "20 "); t.ClickAt(460, 212); }, {}, 5 },
        { 1001, 5, "the initial 12", [](V& t) { t.ClickAt(460, 212); }, {}, 5 },
        { 1002, 2, "all four set, the last OK pixel", [](V& t) {
             // The settings do nothing until the click, which judges them together. The next row
             // repeats them unchanged and moves the click from x 542 to 543, so its refusal can
             // come from the position alone.
             t.CheckClick("m_pCheck");
             t.Text("m_pEdit", "4");
             t.Sel("m_pCombo1", 2);
             t.Sel("m_pCombo2", 0);
             t.ClickAt(542, 235);
         }, { { 2, 1 } }, 3 },
        { 1002, 2, "all four set, one pixel right of OK", [](V& t) {
             t.CheckClick("m_pCheck");
             t.Text("m_pEdit", "4");
             t.Sel("m_pCombo1", 2);
             t.Sel("m_pCombo2", 0);
             t.ClickAt(543, 235);
         }, {}, 2 },
        { 1003, 2, "the wide OK area, checked", [](V& t) { t.CheckClick("m_pCheck"); t.ClickAt(257, 210); }, { { 2, 1 } }, 3 },
        { 1004, 2, "OK while unchecked", [](V& t) { t.ClickAt(458, 212); }, {}, 2 },
        { 1005, 2, "only one of the two checked", [](V& t) { t.CheckClick("m_pCheck1"); t.ClickAt(457, 211); }, {}, 2 },
        { 1005, 2, "both checked", [](V& t) { t.CheckClick("m_pCheck1"); t.CheckClick("m_pCheck2"); t.ClickAt(541, 234); }, { { 2, 1 } }, 3 },
        { 1006, 2, "OK at once: the box starts checked", [](V& t) { t.ClickAt(458, 208); }, {}, 2 },
        { 1006, 2, "unchecked first", [](V& t) { t.CheckClick("m_pCheck"); t.ClickAt(458, 208); }, { { 2, 1 } }, 3 },
        { 1006, 2, "Ctrl+K does nothing", [](V& t) { t.Keys('K', kCtrl); }, {}, 2 },
    });
}

TEST_F(VectorTest, Questions1007To1011)
{
    RunVectors(*this, {
        { 1007, 2, "item 1 (点), OK corner", [](V& t) {
             // Reading the label first ties index 1 to its text, so a reordered list shows up here
             // and not as a puzzling refusal of the click.
             EXPECT_EQ(t.q->GetComboMember("m_pCombo")->GetLBText(1), "点");
             t.Sel("m_pCombo", 1);
             t.ClickAt(457, 210);
         }, { { 2, 1 } }, 3 },
        { 1007, 2, "item 2", [](V& t) { t.Sel("m_pCombo", 2); t.ClickAt(457, 210); }, {}, 2 },
        { 1007, 2, "item 1, one pixel left", [](V& t) { t.Sel("m_pCombo", 1); t.ClickAt(456, 210); }, {}, 2 },
        { 1008, 2, "2 and 3", [](V& t) { t.Sel("m_pCombo1", 2); t.Sel("m_pCombo2", 3); t.ClickAt(500, 220); }, { { 2, 1 } }, 3 },
        { 1008, 2, "3 and 2, the reverse", [](V& t) { t.Sel("m_pCombo1", 3); t.Sel("m_pCombo2", 2); t.ClickAt(500, 220); }, {}, 2 },
        { 1009, 2, "07_11_03 of the second menu only closes it", [](V& t) {
             // A wrong item closes the menu as a normal choice would but leaves no record. The two
             // rows that follow show the items that do count, each with its own record number.
             t.ItemOf("m_pMenu2", "07_11_03");
             EXPECT_FALSE(t.IsOpen("m_pMenu2"));
         }, {}, 2 },
        { 1009, 2, "07_11_04", [](V& t) { t.ItemOf("m_pMenu2", "07_11_04"); }, { { 2, 1 } }, 3 },
        { 1009, 2, "07_16", [](V& t) { t.ItemOf("m_pMenu2", "07_16"); }, { { 2, 2 } }, 3 },
        { 1010, 1, "31,458", [](V& t) { t.ClickAt(31, 458); }, { { 1, 1 } }, 2 },
        { 1010, 2, "31,458 is left of frame 2's area", [](V& t) { t.ClickAt(31, 458); }, {}, 2 },
        { 1010, 3, "11,478", [](V& t) { t.ClickAt(11, 478); }, { { 3, 1 } }, 4 },
        { 1011, 2, "76 with the first radio still chosen", [](V& t) { t.Text("m_pEdit", "76"); t.ClickAt(476, 275); }, {}, 2 },
        { 1011, 2, "076", [](V& t) { t.Text("m_pEdit", "076"); t.CheckClick("m_pCheck2"); t.ClickAt(476, 275); }, {}, 2 },
        { 1011, 2, "76 with the second radio", [](V& t) {
             // The text and the second radio button must both be right before the click. The check
             // on m_pCheck1 shows that choosing one radio button clears the other. The row above
             // enters 076, which equals 76 as a number but is refused as text.
             t.Text("m_pEdit", "76");
             t.CheckClick("m_pCheck2");
             EXPECT_EQ(t.q->GetButtonMember("m_pCheck1")->GetCheck(), 0);
             t.ClickAt(558, 294);
         }, { { 2, 1 } }, 3 },
    });
}

TEST_F(VectorTest, Questions1012To1016)
{
    RunVectors(*this, {
        { 1012, 1, "the ticked picture shows only while hovered", [](V& t) {
             t.OpenPane("m_pMenu1", "07");
             // The pointer is used for the picture and hover checks further down, so a failed
             // lookup has to end the action here. ASSERT_NE does that by returning from the
             // lambda, which is why the lambda must return void.
             CButtonST* item = ScriptMenuAccess::Button(t.MenuMember("m_pMenu1"), "07_12");
             ASSERT_NE(item, nullptr);
             // Compares the pictures by content, so the test does not depend on whether the menu
             // and GetImage share one image object.
             auto same = [&](const plat::ImageRef& shown, const char* name) {
                 plat::ImageRef want = t.subject.GetImage(name);
                 // A missing picture on either side counts as different. The size test must come
                 // before the pixel comparison, which reads the same number of elements from both
                 // buffers and would run past the end of a smaller one.
                 if (!shown || !want || shown->size() != want->size())
                     return false;
                 size_t n = size_t(want->width()) * size_t(want->height());
                 return std::equal(shown->pixels().data(), shown->pixels().data() + n, want->pixels().data());
             };
             // Slot 0 holds the picture for the hovered state and slot 1 the one for the normal
             // state. The tick appears in slot 0 alone, which is why it vanishes when the mouse
             // leaves the item.
             EXPECT_TRUE(same(item->m_pictures[0].image, "menu_dvmain\\btn_07_12_ck_in.jpg"));
             EXPECT_TRUE(same(item->m_pictures[1].image, "menu_dvmain\\btn_07_12_out.jpg"));
             // The mouse moves onto the item and away again without a press, so m_bHot goes to 1
             // and back to 0 while the question stays on frame 1 with no record.
             t.drv.move(t.ButtonCenter(t.MenuMember("m_pMenu1"), "07_12"));
             EXPECT_EQ(item->m_bHot, 1);
             t.drv.move(t.Screen(700, 500));
             EXPECT_EQ(item->m_bHot, 0);
         }, {}, 1 },
        { 1012, 1, "Ctrl+R", [](V& t) { t.Keys('R', kCtrl); }, { { 1, 2 } }, 2 },
        { 1012, 3, "6 cm with the first radio chosen", [](V& t) {
             // Frame 3 needs the unit written in lower case and the first radio button chosen; the
             // rows below fail on one of these each. Frame 5 is more lenient and takes 8, 8 cm and
             // 8cm, but still refuses 8.0.
             t.Text("m_pEdit1", "6 cm");
             t.CheckClick("m_pCheck1");
             t.ClickAt(414, 251);
         }, { { 3, 1 } }, 4 },
        { 1012, 3, "6 cm with the second radio still chosen", [](V& t) { t.Text("m_pEdit1", "6 cm"); t.ClickAt(414, 251); }, {}, 3 },
        { 1012, 3, "6 CM", [](V& t) { t.Text("m_pEdit1", "6 CM"); t.CheckClick("m_pCheck1"); t.ClickAt(414, 251); }, {}, 3 },
        { 1012, 5, "8", [](V& t) { t.Text("m_pEdit2", "8"); t.ClickAt(500, 275); }, { { 5, 1 } }, 6 },
        { 1012, 5, "8 cm", [](V& t) { t.Text("m_pEdit2", "8 cm"); t.ClickAt(500, 275); }, { { 5, 1 } }, 6 },
        { 1012, 5, "8cm", [](V& t) { t.Text("m_pEdit2", "8cm"); t.ClickAt(500, 275); }, { { 5, 1 } }, 6 },
        { 1012, 5, "8.0", [](V& t) { t.Text("m_pEdit2", "8.0"); t.ClickAt(500, 275); }, {}, 5 },
        { 1013, 3, "Enter with only the upper right box at 150%", [](V& t) { t.Text("m_pEdit4", "150%"); t.Keys(plat::VK_RETURN); },
            { { 3, 1 } }, 4 },
        { 1013, 3, "Enter with 150", [](V& t) { t.Text("m_pEdit3", "150"); t.Text("m_pEdit4", "150"); t.Keys(plat::VK_RETURN); }, {}, 3 },
        { 1014, 1, "Enter with both boxes at 66.67%", [](V& t) {
             // The initial 66.67% must not pass. A null m_pEdit3 is further proof, because that
             // control appears when frame 2 is set up.
             t.Keys(plat::VK_RETURN);
             EXPECT_EQ(t.q->GetEditMember("m_pEdit3"), nullptr) << "frame 2 is not set up";
         }, {}, 1 },
        { 1014, 1, "Enter with 150%", [](V& t) {
             // Changing one of the two boxes is enough here. The value is carried over into both
             // boxes of frame 2, and the ASSERT_NE keeps the two reads after it from using a null
             // pointer.
             t.Text("m_pEdit1", "150%");
             t.Keys(plat::VK_RETURN);
             ASSERT_NE(t.q->GetEditMember("m_pEdit3"), nullptr);
             EXPECT_EQ(t.q->GetEditMember("m_pEdit3")->GetWindowText(), "150%");
             EXPECT_EQ(t.q->GetEditMember("m_pEdit4")->GetWindowText(), "150%");
         }, { { 1, 1 } }, 2 },
        { 1015, 4, "2, 6, item 2, item 0 at the corner", [](V& t) {
             t.Text("m_pEdit1", "2");
             t.Text("m_pEdit2", "6");
             t.Sel("m_pCombo1", 2);
             t.Sel("m_pCombo2", 0);
             t.ClickAt(542, 235);
         }, { { 4, 1 } }, 5 },
        { 1015, 4, "2.0", [](V& t) {
             // Same settings and click as the row above except for 2.0 in place of 2, so the
             // refusal shows that the value is compared as text.
             t.Text("m_pEdit1", "2.0");
             t.Text("m_pEdit2", "6");
             t.Sel("m_pCombo1", 2);
             t.Sel("m_pCombo2", 0);
             t.ClickAt(542, 235);
         }, {}, 4 },
        { 1016, 1, "a press right of the source starts no drag", [](V& t) {
             // The drag state has to be looked at between press and release, since after the
             // release no drag would be left to see. The batch keeps the press, the check and the
             // release in one sequence.
             t.drv.batch([&] {
                 t.drv.move(t.Screen(68, 300)).press();
                 t.drv.then([&] { EXPECT_EQ(t.q->IsDragging(), 0); });
                 t.drv.move(t.Screen(600, 100)).release();
             });
         }, {}, 1 },
        { 1016, 1, "released short of the target, then again into it", [](V& t) {
             // The first release at x 574 is one pixel short of the target and must leave no
             // record. The second drag starts from the same point, which shows that a missed drop
             // can be repeated, and x 575 then counts.
             t.DragFromTo(30, 300, 574, 100);
             EXPECT_TRUE(t.Records().empty());
             t.DragFromTo(30, 300, 575, 3);
         }, { { 1, 1 } }, 2 },
    });
}

TEST_F(VectorTest, Questions1017To1022)
{
    // The percent sign is part of the answer in 1022: 100% and 100 % pass, while 100 without it
    // and a blank in front of 100% are refused.
    RunVectors(*this, {
        { 1017, 1, "the toggle item", [](V& t) { t.ItemOf("m_pMenu", "08_05"); }, { { 1, 1 } }, 2 },
        { 1018, 1, "the hot spot's corner", [](V& t) { t.ClickAt(583, 366); }, { { 1, 2 } }, 2 },
        { 1018, 1, "one pixel left only closes the pane", [](V& t) {
             t.OpenPane("m_pMenu", "08");
             t.ClickAt(582, 366);
             EXPECT_FALSE(t.IsOpen("m_pMenu"));
         }, {}, 1 },
        { 1018, 2, "the popup opens at the corner, 小 and a dismissal count nothing", [](V& t) {
             // This popup opens one pixel below the click: a press at 581,464 puts its corner at
             // 581,465. Command 33421 and the dismissal, passed as 0, both leave frame 2 open, so
             // the popup can be called up a second time.
             EXPECT_EQ(t.PopupCorner(ScriptEvent::RButtonDown, 581, 464), t.Screen(581, 465));
             t.PopupRight(581, 464, 33421);
             t.PopupRight(581, 464, 0);
         }, {}, 2 },
        { 1018, 2, "one pixel left opens nothing", [](V& t) {
             // The point -1,-1 stands for no popup at all. The extra parentheses are needed
             // because the preprocessor would otherwise take the comma inside the braces as a
             // separator between macro arguments.
             EXPECT_EQ(t.PopupCorner(ScriptEvent::RButtonDown, 580, 464), (plat::Point { -1, -1 }));
         }, {}, 2 },
        { 1018, 2, "中", [](V& t) { t.PopupRight(772, 494, 33684); }, { { 2, 1 } }, 3 },
        { 1019, 1, "08_14 only closes the first menu", [](V& t) {
             t.ItemOf("m_pMenu1", "08_14");
             EXPECT_FALSE(t.IsOpen("m_pMenu1"));
         }, {}, 1 },
        { 1020, 2, "a press left of the source starts no drag", [](V& t) { t.DragFromTo(660, 240, 600, 400); }, {}, 2 },
        { 1020, 2, "released right of the target, then into it", [](V& t) {
             // The first drop ends right of the target and leaves nothing behind. The second drag
             // starts from another point of the source and ends inside the target, so the start
             // need not be exact.
             t.DragFromTo(661, 237, 773, 400);
             EXPECT_TRUE(t.Records().empty());
             t.DragFromTo(708, 253, 582, 380);
         }, { { 2, 1 } }, 3 },
        { 1020, 3, "774,366", [](V& t) { t.ClickAt(774, 366); }, { { 3, 1 } }, 4 },
        { 1021, 1, "08_20", [](V& t) { t.ItemOf("m_pMenu", "08_20"); }, { { 1, 1 } }, 2 },
        { 1022, 2, "100%", [](V& t) { t.Text("m_pEdit", "100%"); t.Keys(plat::VK_RETURN); }, { { 2, 1 } }, 3 },
        { 1022, 2, "100 %", [](V& t) { t.Text("m_pEdit", "100 %"); t.Keys(plat::VK_RETURN); }, { { 2, 1 } }, 3 },
        { 1022, 2, "100", [](V& t) { t.Text("m_pEdit", "100"); t.Keys(plat::VK_RETURN); }, {}, 2 },
        { 1022, 2, " 100%", [](V& t) { t.Text("m_pEdit", " 100%"); t.Keys(plat::VK_RETURN); }, {}, 2 },
    });
}

// Enters the complete set of values for frame 2 of 1023. The rows that use it differ in the click
// position or in one value changed afterwards, so a refusal there can be traced to that one
// difference. It does not confirm the values; the caller has to add the click.
void SetNewDocument(V& t)
{
    t.Text("m_pEdit1", "20");
    t.Text("m_pEdit2", "20");
    t.Text("m_pEdit3", "200");
    t.CheckClick("m_pCheck3");
    t.Sel("m_pCombo", 3);
}

TEST_F(VectorTest, Questions1023To1026)
{
    // The four clicks of 1023 fix the button at x 488 to 575 and y 154 to 177, edges included. In
    // 1026 the click needs Ctrl, and an additional Shift does no harm.
    RunVectors(*this, {
        { 1023, 2, "488,154", [](V& t) { SetNewDocument(t); t.ClickAt(488, 154); }, { { 2, 1 } }, 3 },
        { 1023, 2, "575,177", [](V& t) { SetNewDocument(t); t.ClickAt(575, 177); }, { { 2, 1 } }, 3 },
        { 1023, 2, "487,160", [](V& t) { SetNewDocument(t); t.ClickAt(487, 160); }, {}, 2 },
        { 1023, 2, "560,178", [](V& t) { SetNewDocument(t); t.ClickAt(560, 178); }, {}, 2 },
        { 1023, 2, "200 with a trailing blank", [](V& t) { SetNewDocument(t); t.Text("m_pEdit3", "200 "); t.ClickAt(500, 160); }, {}, 2 },
        { 1024, 2, "the name typed after the unit was chosen", [](V& t) {
             // The list choice is what triggers the judgement here. A name typed later is not
             // looked at again, so this order leaves the frame open, while the next row sets the
             // name first and passes with the same values.
             t.Sel("m_pCombo1", 0);
             t.Text("m_pEdit1", "考试");
         }, {}, 2 },
        { 1024, 2, "the name, then the unit", [](V& t) { t.Text("m_pEdit1", "考试"); t.Sel("m_pCombo1", 0); }, { { 2, 1 } }, 3 },
        { 1024, 3, "600", [](V& t) { t.Text("m_pEdit2", "600"); t.Sel("m_pCombo2", 0); }, { { 3, 1 } }, 4 },
        { 1024, 3, "600.0", [](V& t) { t.Text("m_pEdit2", "600.0"); t.Sel("m_pCombo2", 0); }, {}, 3 },
        { 1024, 4, "the last group", [](V& t) {
             // m_pEdit4 is filled before m_pEdit3 on purpose: the values are judged at the click,
             // so the order of entry plays no part.
             t.Text("m_pEdit4", "500");
             t.Text("m_pEdit3", "300");
             t.CheckClick("m_pCheck2");
             t.Sel("m_pCombo3", 4);
             t.ClickAt(575, 177);
         }, { { 4, 1 } }, 5 },
        { 1025, 1, "Ctrl+W belongs to frame 5", [](V& t) { t.Keys('W', kCtrl); }, {}, 1 },
        { 1025, 4, "80,200", [](V& t) { t.ClickAt(80, 200); }, { { 4, 1 } }, 5 },
        { 1025, 4, "200,90", [](V& t) { t.ClickAt(200, 90); }, { { 4, 1 } }, 5 },
        { 1025, 4, "450,300", [](V& t) { t.ClickAt(450, 300); }, { { 4, 1 } }, 5 },
        { 1025, 4, "200,450", [](V& t) { t.ClickAt(200, 450); }, { { 4, 1 } }, 5 },
        { 1025, 4, "200,200 inside the frame of rectangles", [](V& t) { t.ClickAt(200, 200); }, {}, 4 },
        { 1025, 5, "Ctrl+O belongs to frame 1", [](V& t) { t.Keys('O', kCtrl); }, {}, 5 },
        { 1025, 5, "a click beside the hot spot closes the second menu", [](V& t) {
             // The same pane is open in this row and the next one. At x 481 the click merely
             // closes it, while at x 470 it hits the hot spot and completes the frame even though
             // a pane is open.
             t.OpenPane("m_pMenu2", "01");
             t.ClickAt(481, 100);
             EXPECT_FALSE(t.IsOpen("m_pMenu2"));
         }, {}, 5 },
        { 1025, 5, "the hot spot, with the pane open", [](V& t) {
             t.OpenPane("m_pMenu2", "01");
             t.ClickAt(470, 100);
         }, { { 5, 3 } }, 6 },
        { 1026, 1, "Ctrl+Shift+O", [](V& t) { t.Keys('O', kCtrl | kShift); }, { { 1, 2 } }, 2 },
        { 1026, 3, "without Ctrl", [](V& t) { t.ClickAt(317, 181); }, {}, 3 },
        { 1026, 3, "with Ctrl and Shift", [](V& t) { t.ClickAt(317, 181, kCtrl | kShift); }, { { 3, 1 } }, 4 },
    });
}

TEST_F(VectorTest, Questions1027To1031)
{
    RunVectors(*this, {
        { 1027, 1, "a click beside the pane closes it; no key counts", [](V& t) {
             // After the pane is closed, three key presses follow that must neither record
             // anything nor move the question on. The row's empty list covers them together.
             t.OpenPane("m_pMenu", "03");
             t.ClickAt(600, 500);
             EXPECT_FALSE(t.IsOpen("m_pMenu"));
             t.Keys(plat::VK_RETURN);
             t.Keys('O', kCtrl);
             t.Keys(plat::VK_F1);
         }, {}, 1 },
        { 1028, 1, "03_02_08", [](V& t) { t.ItemOf("m_pMenu", "03_02_08"); }, { { 1, 1 } }, 2 },
        { 1029, 1, "03_01_06", [](V& t) { t.ItemOf("m_pMenu", "03_01_06"); }, { { 1, 1 } }, 2 },
        { 1030, 1, "12,105", [](V& t) { t.ClickAt(12, 105); }, { { 1, 2 } }, 2 },
        { 1030, 1, "64,129", [](V& t) { t.ClickAt(64, 129); }, { { 1, 2 } }, 2 },
        { 1030, 1, "65,110 only closes the menu", [](V& t) {
             // The area ends at 64,129, as the row above shows, so x 65 is the first column
             // outside. With the pane open, the click there closes the menu and does nothing else.
             t.OpenPane("m_pMenu", "09");
             t.ClickAt(65, 110);
             EXPECT_FALSE(t.IsOpen("m_pMenu"));
         }, {}, 1 },
        { 1031, 1, "Shift+F1", [](V& t) { t.Keys(plat::VK_F1, kShift); }, { { 1, 2 } }, 2 },
        { 1031, 2, "F1 on frame 2", [](V& t) { t.Keys(plat::VK_F1); }, {}, 2 },
        { 1031, 3, "F1 on frame 3", [](V& t) { t.Keys(plat::VK_F1); }, {}, 3 },
    });
}

TEST_F(VectorTest, Questions1032To1036)
{
    RunVectors(*this, {
        { 1032, 2, "a click beside the panes closes the second menu", [](V& t) {
             // The second menu belongs to frame 2, so it is opened by its own member name.
             t.OpenPane("m_pMenu2", "03");
             t.ClickAt(600, 500);
             EXPECT_FALSE(t.IsOpen("m_pMenu2"));
         }, {}, 2 },
        { 1032, 3, "100 with item 1", [](V& t) { t.Text("m_pEdit", "100"); t.Sel("m_pCombo", 1); t.ClickAt(480, 210); }, { { 3, 1 } }, 4 },
        { 1032, 3, "100 with the initial item 2", [](V& t) { t.Text("m_pEdit", "100"); t.ClickAt(480, 210); }, {}, 3 },
        { 1033, 5, "item 3", [](V& t) { t.Sel("m_pCombo", 3); }, { { 5, 1 } }, 6 },
        { 1033, 5, "item 2", [](V& t) { t.Sel("m_pCombo", 2); }, {}, 5 },
        { 1033, 5, "HKS E typed into the list's field", [](V& t) {
             // Typing into the field is not the same as choosing from the list: item 3 completes
             // the frame two rows above, while this text leaves it open. The focus must be set
             // first, because type sends its characters to the focused window.
             plat::set_focus(t.q->GetComboMember("m_pCombo")->edit_hwnd());
             t.drv.type("HKS E");
         }, {}, 5 },
        { 1034, 3, "typed key by key", [](V& t) {
             // Clearing comes first so that the digits do not join the initial text. The box then
             // reads 1, 10 and 100, and the frame may end at 100. The two checks at 10 are needed
             // because an early end would produce the same record and final frame.
             t.Clear("m_pEdit1");
             t.Type("m_pEdit1", "10");
             EXPECT_TRUE(t.Records().empty());
             EXPECT_EQ(t.Cur(), 3);
             t.Type("m_pEdit1", "0");
         }, { { 3, 1 } }, 4 },
        { 1034, 4, "cleared, then 0", [](V& t) {
             // An empty box must not be read as the number 0. Clearing it leaves frame 4 open, and
             // the typed 0 then completes it.
             t.Clear("m_pEdit2");
             EXPECT_TRUE(t.Records().empty());
             EXPECT_EQ(t.Cur(), 4);
             t.Type("m_pEdit2", "0");
         }, { { 4, 1 } }, 5 },
        { 1036, 4, "2", [](V& t) { t.Text("m_pEdit", "2"); t.ClickAt(508, 192); }, { { 4, 1 } }, 5 },
        { 1036, 4, "02", [](V& t) { t.Text("m_pEdit", "02"); t.ClickAt(508, 192); }, {}, 4 },
        { 1036, 4, " 2", [](V& t) { t.Text("m_pEdit", " 2"); t.ClickAt(508, 192); }, {}, 4 },
    });
}

TEST_F(VectorTest, Questions1037To1040)
{
    RunVectors(*this, {
        { 1037, 4, "the hint blinks the third menu's item and title", [](V& t) {
             // The hint has to point into the menu of the current frame. The vectors are compared
             // in order, so the item must come before its title.
             CFrame* w = t.Frame(4);
             CMenu_DvMain* menu = t.MenuMember("m_pMenu3");
             std::vector<CButtonST*> expected { ScriptMenuAccess::Button(menu, "03_06"), ScriptMenuAccess::Button(menu, "T03") };
             EXPECT_EQ(w->m_arrBlinkWnds, expected);
             // The other menus have a T03 button of their own, so the buttons are compared as
             // pointers: a hint that found the right name in the wrong menu would fail here.
             for (const char* other : { "m_pMenu1", "m_pMenu2" })
                 for (CButtonST* b : w->m_arrBlinkWnds)
                     EXPECT_NE(b, ScriptMenuAccess::Button(t.MenuMember(other), "T03"));
             // Calling the step directly avoids waiting for the blinking to run by itself. After
             // one step each listed button must show the same state as m_bBlinkOn.
             w->BlinkStep();
             for (CButtonST* b : w->m_arrBlinkWnds)
                 EXPECT_EQ(b->m_bHighlight, w->m_bBlinkOn);
         }, {}, 4 },
        { 1037, 4, "03_06 of the third menu", [](V& t) { t.ItemOf("m_pMenu3", "03_06"); }, { { 4, 1 } }, 5 },
        { 1038, 2, "78,88", [](V& t) {
             // Index 5 is tied to its label, 50%, before it is used. The row after next leaves
             // m_pCheck alone and repeats the other settings and the click, which shows that the
             // check box is required.
             EXPECT_EQ(t.q->GetComboMember("m_pCombo2")->GetLBText(5), "50%");
             t.CheckClick("m_pCheck");
             t.Sel("m_pCombo1", 5);
             t.Sel("m_pCombo2", 5);
             t.ClickAt(78, 88);
         }, { { 2, 1 } }, 3 },
        { 1038, 2, "287,321", [](V& t) {
             t.CheckClick("m_pCheck");
             t.Sel("m_pCombo1", 5);
             t.Sel("m_pCombo2", 5);
             t.ClickAt(287, 321);
         }, { { 2, 1 } }, 3 },
        { 1038, 2, "check box left unchecked", [](V& t) {
             t.Sel("m_pCombo1", 5);
             t.Sel("m_pCombo2", 5);
             t.ClickAt(78, 88);
         }, {}, 2 },
        { 1039, 3, "item 13", [](V& t) {
             // Index 13 is tied to its label first. The neighbouring item 12 is refused in the
             // next row, which would catch an index that is off by one.
             EXPECT_EQ(t.q->GetComboMember("m_pCombo")->GetLBText(13), "排除");
             t.Sel("m_pCombo", 13);
             t.ClickAt(81, 118);
         }, { { 3, 1 } }, 4 },
        { 1039, 3, "item 12", [](V& t) { t.Sel("m_pCombo", 12); t.ClickAt(219, 226); }, {}, 3 },
        { 1040, 4, "typed key by key", [](V& t) {
             // The text grows through 2 and 25 to 255, and the checks at 25 make sure that the
             // frame waits for the last digit.
             t.Clear("m_pEdit");
             t.Type("m_pEdit", "25");
             EXPECT_TRUE(t.Records().empty());
             EXPECT_EQ(t.Cur(), 4);
             t.Type("m_pEdit", "5");
         }, { { 4, 1 } }, 5 },
    });
}

TEST_F(VectorTest, Questions1041To1044)
{
    // File names are judged differently per question. In 1041 and 1042 the name alone passes, and
    // the initial text, which already has the extension, is refused. Frame 4 of 1044 is the
    // reverse: 小花朵.abr passes and 小花朵 does not.
    RunVectors(*this, {
        { 1041, 2, "60 and 40", [](V& t) { t.Text("m_pEdit1", "60"); t.Text("m_pEdit2", "40"); t.ClickAt(504, 163); }, { { 2, 1 } }, 3 },
        { 1041, 4, "the name alone", [](V& t) { t.Text("m_pEdit3", "草莓"); t.ClickAt(590, 298); }, { { 4, 1 } }, 5 },
        { 1041, 4, "the name with its extension", [](V& t) { t.ClickAt(590, 298); }, {}, 4 },
        { 1041, 4, "another extension", [](V& t) { t.Text("m_pEdit3", "草莓.png"); t.ClickAt(590, 298); }, {}, 4 },
        { 1042, 2, "the name alone", [](V& t) { t.Text("m_pEdit1", "菊花"); t.ClickAt(505, 274); }, { { 2, 1 } }, 3 },
        { 1042, 2, "the name with its extension", [](V& t) { t.ClickAt(505, 274); }, {}, 2 },
        { 1042, 2, "Ctrl+N belongs to frame 3", [](V& t) { t.Keys('N', kCtrl); }, {}, 2 },
        { 1042, 3, "a click beside the panes closes the second menu", [](V& t) {
             t.OpenPane("m_pMenu2", "01");
             t.ClickAt(600, 500);
             EXPECT_FALSE(t.IsOpen("m_pMenu2"));
         }, {}, 3 },
        { 1042, 3, "Ctrl+N", [](V& t) { t.Keys('N', kCtrl); }, { { 3, 2 } }, 4 },
        { 1042, 6, "40 and a click anywhere on the picture", [](V& t) { t.Text("m_pEdit5", "40"); t.ClickAt(791, 543); }, { { 6, 1 } }, 7 },
        { 1042, 7, "without Shift", [](V& t) { t.ClickAt(300, 300); }, {}, 7 },
        { 1042, 7, "Shift with Ctrl", [](V& t) { t.ClickAt(116, 151, kShift | kCtrl); }, { { 7, 1 } }, 8 },
        { 1042, 7, "Shift with Alt", [](V& t) { t.ClickAt(513, 448, kShift | kAlt); }, { { 7, 1 } }, 8 },
        { 1043, 2, "the flyout opens at its fixed point, wherever the hot spot is pressed", [](V& t) {
             // Two presses at different points of the hot spot must give the same corner, 254,111.
             // In 1018 the popup follows the mouse instead, so the two kinds of popup must not be
             // merged.
             EXPECT_EQ(t.PopupCorner(ScriptEvent::LButtonDown, 246, 92), t.Screen(254, 111));
             EXPECT_EQ(t.PopupCorner(ScriptEvent::LButtonDown, 263, 110), t.Screen(254, 111));
         }, {}, 2 },
        { 1043, 2, "复位画笔... and a dismissal count nothing; the next press opens it again", [](V& t) {
             // A wrong command and a dismissal, passed as 0, leave the frame open without a
             // record. The third press has to open the flyout again, and command 33912 then
             // completes the frame with a single record.
             t.PopupLeft(246, 92, 33894);
             t.PopupLeft(263, 110, 0);
             EXPECT_TRUE(t.Records().empty());
             EXPECT_EQ(t.Cur(), 2);
             t.PopupLeft(250, 100, 33912);
         }, { { 2, 1 } }, 3 },
        { 1043, 3, "four of the five values", [](V& t) {
             // m_pEdit5 keeps its initial text, so the click is refused. The next row fills in 40
             // there as well and passes, which shows that the fifth value is judged too.
             t.Text("m_pEdit1", "50");
             t.Text("m_pEdit2", "100");
             t.Text("m_pEdit3", "20");
             t.Text("m_pEdit4", "50");
             t.ClickAt(480, 156);
         }, {}, 3 },
        { 1043, 3, "all five", [](V& t) {
             t.Text("m_pEdit1", "50");
             t.Text("m_pEdit2", "100");
             t.Text("m_pEdit3", "20");
             t.Text("m_pEdit4", "50");
             t.Text("m_pEdit5", "40");
             t.ClickAt(566, 182);
         }, { { 3, 1 } }, 4 },
        { 1043, 4, "double click", [](V& t) { t.DblAt(62, 189); }, { { 4, 1 } }, 5 },
        { 1044, 3, "存储画笔...", [](V& t) { t.PopupLeft(265, 111, 33913); }, { { 3, 1 } }, 4 },
        { 1044, 4, "a new name with its extension", [](V& t) { t.Text("m_pEdit", "小花朵.abr"); t.ClickAt(534, 389); }, { { 4, 1 } }, 5 },
        { 1044, 4, "the name without its extension", [](V& t) { t.Text("m_pEdit", "小花朵"); t.ClickAt(534, 389); }, {}, 4 },
    });
}

} // namespace vectors_test
