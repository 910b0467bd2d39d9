// Edge cases of questions 1045 to 1075 written from their descriptions, independently of the
// tables: each reaches a frame along the main path, does what the case says and checks what was
// recorded and where the question stands.
#include "vector_runner.h"

#include <functional>

namespace vectors_1045_test {

using namespace qtest;

// Runs table-driven cases: each table goes to RunVectors, which opens the question, walks to the
// case's frame, clears what the walk recorded, runs the action and compares the outcome. An
// expected record is a frame and a method, so { 1, 3 } is method 3 on frame 1, and the last number
// of a case is the frame shown at the end. The class adds nothing to VectorKit; it names the suite
// and gives the actions their parameter type. One test has its own loop, because it varies the
// hint lines of the pack, which a table row cannot express.
class LaterVectorTest : public VectorKit {
};

using V = LaterVectorTest;
using Vector = VectorCase<V>;

// A refused action is written as an empty record list with the frame unchanged. Edges are tested
// in pairs: in 1049 a release at (410, 281) is 20 px off on both axes, which puts the target at
// (390, 261), and (411, 261) then misses by 21 on x alone.
TEST_F(LaterVectorTest, Questions1045To1049)
{
    // In the column case of 1045 the click at x 116 already leaves frame 2, so GoToFrame(2) must
    // bring it back before x 134 is tried. The two columns beside them, 115 and 135, need no such
    // step because a refused click leaves the frame where it is.
    RunVectors(*this, {
        { 1045, 1, "the brush tool of the flyout", [](V& t) { t.PopupRight(50, 210, 33688); }, {}, 1 },
        { 1045, 1, "the pencil tool of the flyout", [](V& t) { t.PopupRight(50, 210, 33689); }, { { 1, 1 } }, 2 },
        { 1045, 2, "the first and last columns", [](V& t) { t.ClickAt(116, 70); t.q->GoToFrame(2); t.ClickAt(134, 70); },
            { { 2, 1 }, { 2, 1 } }, 3 },
        { 1045, 2, "one column outside on each side", [](V& t) { t.ClickAt(115, 70); t.ClickAt(135, 70); }, {}, 2 },
        { 1045, 4, "ticking records and moves on; shown again, unticking does nothing and ticking moves on", [](V& t) {
             // The first tick gives the first of the two expected records and moves to frame 5.
             t.CheckClick("m_pCheck");
             EXPECT_EQ(t.Cur(), 5);
             // The records are kept across the return to frame 4, which is why the case expects {
             // 4, 1 } twice.
             t.q->GoToFrame(4);
             // The tick survives the return, so the next click on the box clears it instead of
             // setting it.
             EXPECT_EQ(t.q->GetButtonMember("m_pCheck")->GetCheck(), 1);
             // Clearing the box must neither record nor move on; only then can the last click be a
             // fresh tick.
             t.CheckClick("m_pCheck");
             EXPECT_EQ(t.Cur(), 4);
             t.CheckClick("m_pCheck");
         }, { { 4, 1 }, { 4, 1 } }, 5 },
        { 1045, 5, "where a drawing may start", [](V& t) {
             // With Shift held, x 168 still starts a drawing and x 169 does not. The third press
             // is at the point where the next case draws successfully, so there it is the missing
             // Shift that refuses it. Each press is released on the spot, which is why nothing is
             // recorded.
             EXPECT_TRUE(t.PressStartsDrawing(168, 178, kShift));
             EXPECT_FALSE(t.PressStartsDrawing(169, 158, kShift));
             EXPECT_FALSE(t.PressStartsDrawing(148, 158, 0));
         }, {}, 5 },
        { 1045, 5, "released far away, then drawn again", [](V& t) {
             // The bad release must leave the frame ready for another attempt: the second drawing
             // has the same start and modifier, and only its end point differs.
             t.DrawFromTo(148, 158, 400, 500, kShift);
             EXPECT_EQ(t.Cur(), 5);
             t.DrawFromTo(148, 158, 145, 350, kShift);
         }, { { 5, 1 } }, 6 },
        { 1046, 6, "fade chosen before 60 is typed, then typed alone, then chosen again", [](V& t) {
             // The right entry is chosen while the box does not yet hold 60, so this must not
             // record.
             t.Sel("m_pCombo3", 1);
             t.Clear("m_pEdit1");
             // Completing the text is not enough either, although box and list are now both right:
             // it is the list's selection that triggers the test.
             t.Type("m_pEdit1", "60");
             EXPECT_EQ(t.Cur(), 6);
             // The list already stands on entry 1, so it has to leave for entry 2 and come back to
             // be chosen again. This time the box holds 60 and the step is recorded.
             t.Sel("m_pCombo3", 2);
             t.Sel("m_pCombo3", 1);
         }, { { 6, 1 } }, 7 },
        { 1046, 8, "60 with a blank, 060", [](V& t) {
             // The box is compared as text, not as a number: a trailing blank or a leading zero is
             // enough to refuse it. The click after each text is what asks for the test.
             t.Text("m_pEdit3", "60 ");
             t.ClickAt(400, 300);
             t.Text("m_pEdit3", "060");
             t.ClickAt(400, 300);
         }, {}, 8 },
        { 1046, 8, "60", [](V& t) { t.Text("m_pEdit3", "60"); t.ClickAt(70, 540); }, { { 8, 1 } }, 9 },
        { 1048, 2, "the mode list has no callback; the opacity list tests both", [](V& t) {
             // After these two lines both lists hold the wanted entries, but the one changed last
             // is m_pCombo1, whose change tests nothing, so frame 2 stays.
             t.Sel("m_pCombo2", 6);
             t.Sel("m_pCombo1", 5);
             EXPECT_EQ(t.Cur(), 2);
             // Moving m_pCombo2 off entry 6 and back makes it report a change while m_pCombo1 is
             // still right, which gives the single record.
             t.Sel("m_pCombo2", 5);
             t.Sel("m_pCombo2", 6);
         }, { { 2, 1 } }, 3 },
        { 1049, 8, "released 20 px off on both axes", [](V& t) { t.DrawFromTo(148, 265, 410, 281, kShift); }, { { 8, 1 } }, 9 },
        { 1049, 8, "released 21 px off", [](V& t) { t.DrawFromTo(148, 265, 411, 261, kShift); }, {}, 8 },
    });
}

// Where one frame has two ways out, the method number tells them apart. On frame 1 of 1051 the
// button records method 3 and jumps to frame 3, while the menu command records method 2 and goes
// to frame 2.
TEST_F(LaterVectorTest, Questions1050To1055)
{
    // The three cases of 1050 with 28 and 30 differ only in the point clicked: (500, 300) and
    // (100, 400) count, (150, 200) does not. In 1052 no click is needed, because putting the text
    // into the box is itself tested, and "5 %" and "5" both fail where "5%" passes.
    RunVectors(*this, {
        { 1050, 2, "the initial sizes", [](V& t) { t.ClickAt(500, 300); }, {}, 2 },
        { 1050, 2, "28 and 30, right part", [](V& t) { t.Text("m_pEdit1", "28"); t.Text("m_pEdit2", "30"); t.ClickAt(500, 300); },
            { { 2, 1 } }, 3 },
        { 1050, 2, "28 and 30, lower part", [](V& t) { t.Text("m_pEdit1", "28"); t.Text("m_pEdit2", "30"); t.ClickAt(100, 400); },
            { { 2, 1 } }, 3 },
        { 1050, 2, "28 and 30 beside the boxes", [](V& t) { t.Text("m_pEdit1", "28"); t.Text("m_pEdit2", "30"); t.ClickAt(150, 200); },
            {}, 2 },
        { 1050, 6, "typed digit by digit", [](V& t) {
             // The box is emptied first because Type adds at the end of the text; the three calls
             // build 1, 10 and 100.
             t.Clear("m_pEdit5");
             t.Type("m_pEdit5", "1");
             t.Type("m_pEdit5", "0");
             // The text is tested as it grows, so a prefix such as 10 must not be taken for the
             // answer.
             EXPECT_EQ(t.Cur(), 6);
             t.Type("m_pEdit5", "0");
         }, { { 6, 1 } }, 7 },
        { 1051, 1, "the button skips frame 2", [](V& t) { t.ClickAt(730, 504); }, { { 1, 3 } }, 3 },
        { 1051, 1, "new layer from the palette menu", [](V& t) { t.PopupLeft(778, 376, 33062); }, { { 1, 2 } }, 2 },
        { 1051, 1, "a click elsewhere closes the open pane", [](V& t) {
             // OpenPane itself checks that the pane is up, so the later check that it is closed
             // cannot pass merely because it never opened.
             t.OpenPane("m_pMenu1", "04");
             t.ClickAt(600, 560);
             EXPECT_FALSE(t.IsOpen("m_pMenu1"));
         }, {}, 1 },
        { 1051, 3, "Alt+Delete skips frame 4", [](V& t) { t.Keys(plat::VK_DELETE, kAlt); }, { { 3, 2 } }, 5 },
        { 1051, 3, "Delete alone", [](V& t) { t.Keys(plat::VK_DELETE); }, {}, 3 },
        { 1052, 7, "5 % and 5", [](V& t) { t.Text("m_pEdit4", "5 %"); t.Text("m_pEdit4", "5"); }, {}, 7 },
        { 1052, 7, "5%", [](V& t) { t.Text("m_pEdit4", "5%"); }, { { 7, 1 } }, 8 },
        { 1054, 5, "shown again with the box ticked, unticking does nothing", [](V& t) {
             t.CheckClick("m_pCheck");
             EXPECT_EQ(t.Cur(), 6);
             // Drops the record of the first tick, so the empty list expected below speaks for the
             // second visit alone.
             t.ClearRecords();
             t.q->GoToFrame(5);
             // The box is still ticked from the first visit, so this click unticks it.
             t.CheckClick("m_pCheck");
         }, {}, 5 },
        { 1055, 1, "the background eraser is another question's", [](V& t) { t.PopupRight(20, 250, 33713); }, {}, 1 },
        { 1055, 1, "the magic eraser", [](V& t) { t.PopupRight(20, 250, 33715); }, { { 1, 1 } }, 2 },
    });
}

// Several cases here make a failed attempt first and then the right one, to show that the failure
// neither records nor blocks the retry.
TEST_F(LaterVectorTest, Questions1056To1060)
{
    RunVectors(*this, {
        { 1056, 1, "a double click: its first press only closes the pane", [](V& t) {
             t.OpenPane("m_pMenu1", "04");
             // The open pane uses up the first press, so one record, method 2, is expected rather
             // than one for each press.
             t.DblAt(700, 450);
             EXPECT_FALSE(t.IsOpen("m_pMenu1"));
         }, { { 1, 2 } }, 2 },
        { 1056, 3, "the button skips frame 4", [](V& t) { t.ClickAt(723, 497); }, { { 3, 3 } }, 5 },
        { 1056, 3, "new layer from the palette menu", [](V& t) { t.PopupLeft(787, 385, 33062); }, { { 3, 2 } }, 4 },
        { 1056, 5, "255", [](V& t) { t.Text("m_pEdit1", "25"); t.Text("m_pEdit1", "255"); }, { { 5, 1 } }, 6 },
        { 1056, 7, "Alt+Delete", [](V& t) { t.Keys(plat::VK_DELETE, kAlt); }, { { 7, 2 } }, 8 },
        { 1056, 9, "dropped just above the target, then again inside", [](V& t) {
             // The drop at y 472 is too high. The drag must still have ended, or the next one
             // would begin in a stale state.
             t.DragFromTo(700, 450, 700, 472);
             EXPECT_EQ(t.q->IsDragging(), 0);
             EXPECT_EQ(t.Cur(), 9);
             // This drop point, y 480, is the one accepted below, so it is the start at y 470 that
             // is refused here.
             t.DragFromTo(700, 470, 700, 480);
             EXPECT_EQ(t.Cur(), 9);
             t.DragFromTo(700, 450, 700, 480);
         }, { { 9, 1 } }, 10 },
        { 1057, 6, "背景色板, then 连续", [](V& t) {
             // The starting entry is pinned because the walk depends on it: 1 to 2, then back
             // through 1 to 0. Passing entry 1 again must not record; reaching 0 does.
             EXPECT_EQ(t.q->GetComboMember("m_pCombo2")->GetCurSel(), 1);
             t.Sel("m_pCombo2", 2);
             EXPECT_EQ(t.Cur(), 6);
             t.Sel("m_pCombo2", 0);
         }, { { 6, 1 } }, 7 },
        { 1058, 2, "正片叠底 is index 4", [](V& t) {
             // Entry 3 is the neighbour the walk has to avoid, since the arrow keys stop on every
             // entry between the start and the goal.
             EXPECT_EQ(t.q->GetComboMember("m_pCombo")->GetLBText(3), "清除");
             t.q->GetComboMember("m_pCombo")->SetCurSel(10); // approached from below, so 清除 is not passed
             // The list passes 9, 8, 7, 6 and 5 before it rests on 4, and none of these stops may
             // record.
             t.Sel("m_pCombo", 4);
         }, {}, 2 },
        { 1060, 6, "shown again with the box ticked, unticking does nothing", [](V& t) {
             t.CheckClick("m_pCheck");
             // As in 1054, the first tick's record is dropped so that only the unticking is
             // judged.
             t.ClearRecords();
             t.q->GoToFrame(6);
             t.CheckClick("m_pCheck");
         }, {}, 6 },
    });
}

// Edges and modifiers: in 1061 x 769 counts and x 770 does not, and in 1062 holding Shift as well
// as Alt does no harm. The sharpen command of 1066 is sent at the same point on frames 1 and 3 and
// counts on frame 3 alone.
TEST_F(LaterVectorTest, Questions1061To1068)
{
    RunVectors(*this, {
        { 1061, 1, "x 769", [](V& t) { t.ClickAt(769, 460); }, { { 1, 1 } }, 2 },
        { 1061, 1, "x 770", [](V& t) { t.ClickAt(770, 460); }, {}, 1 },
        { 1061, 4, "a single press in the double-click area", [](V& t) { t.ClickAt(200, 140); }, {}, 4 },
        { 1062, 2, "without Alt", [](V& t) { t.ClickAt(645, 260); }, {}, 2 },
        { 1062, 2, "with Alt and Shift", [](V& t) { t.ClickAt(645, 260, kAlt | kShift); }, { { 2, 1 } }, 3 },
        { 1063, 3, "Ctrl+Shift+D", [](V& t) { t.Keys('D', kCtrl | kShift); }, { { 3, 2 } }, 4 },
        { 1063, 3, "D alone", [](V& t) { t.Keys('D'); }, {}, 3 },
        { 1063, 1, "Ctrl+D belongs to frame 3", [](V& t) { t.Keys('D', kCtrl); }, {}, 1 },
        { 1063, 3, "a click on the picture only closes the pane", [](V& t) {
             t.OpenPane("m_pMenu2", "05");
             t.ClickAt(400, 560);
             EXPECT_FALSE(t.IsOpen("m_pMenu2"));
         }, {}, 3 },
        { 1064, 2, "the initial values, 60 with a blank, 050", [](V& t) {
             // Three wrong states are tried in turn at one point: the initial values, then a bad
             // first box with a good second, then the reverse. Each refusal keeps frame 2, which
             // the next attempt relies on.
             t.ClickAt(640, 180);
             t.Text("m_pEdit1", "60 ");
             t.Text("m_pEdit2", "50");
             t.ClickAt(640, 180);
             t.Text("m_pEdit1", "60");
             t.Text("m_pEdit2", "050");
             t.ClickAt(640, 180);
         }, {}, 2 },
        { 1064, 2, "60 and 50", [](V& t) { t.Text("m_pEdit1", "60"); t.Text("m_pEdit2", "50"); t.ClickAt(599, 168); }, { { 2, 1 } }, 3 },
        { 1064, 4, "the name with its extension", [](V& t) { t.ClickAt(400, 480); }, {}, 4 },
        { 1064, 4, "the name without it", [](V& t) { t.Text("m_pEdit3", "菊花"); t.ClickAt(400, 480); }, { { 4, 1 } }, 5 },
        { 1064, 5, "(97, 180) and (209, 102)", [](V& t) { t.ClickAt(97, 180); t.ClickAt(209, 102); }, {}, 5 },
        { 1064, 5, "(210, 102)", [](V& t) { t.ClickAt(210, 102); }, { { 5, 1 } }, 6 },
        { 1064, 5, "(97, 181)", [](V& t) { t.ClickAt(97, 181); }, { { 5, 1 } }, 6 },
        { 1066, 1, "the sharpen tool belongs to frame 3", [](V& t) { t.PopupRight(20, 270, 33728); }, {}, 1 },
        { 1066, 3, "the sharpen tool", [](V& t) { t.PopupRight(20, 270, 33728); }, { { 3, 1 } }, 4 },
        { 1067, 4, "8, 80, 80% typed into an emptied box", [](V& t) {
             t.Clear("m_pEdit");
             t.Type("m_pEdit", "8");
             t.Type("m_pEdit", "0");
             // 80 without its percent sign is not accepted; the sign typed next completes the
             // text.
             EXPECT_EQ(t.Cur(), 4);
             t.Type("m_pEdit", "%");
         }, { { 4, 1 } }, 5 },
    });
}

// Steps that record method 1 only where their frame has a hint line: with the line the step marks
// it used, so the question can reach status 2; a pack without one moves on with no record and no
// box about a method out of range.
TEST_F(LaterVectorTest, StepsRecordedOnlyWithTheirHintLine)
{
    // Holds no expected result, because that depends on the pack: method 1 on the frame with the
    // hint line, nothing without it.
    struct Case {
        int question;
        int frame;
        std::function<void(V&)> act;
    } cases[] = {
        { 1045, 4, [](V& t) { t.CheckClick("m_pCheck"); } },
        { 1098, 2, [](V& t) { t.Clear("m_pEdit"); t.Type("m_pEdit", "100"); } },
        { 1099, 2, [](V& t) { t.Clear("m_pEdit1"); t.Type("m_pEdit1", "150"); } },
    };
    // Each question is run with both packs, which makes six runs.
    for (bool hinted : { true, false }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.question) + (hinted ? " with" : " without") + " its hint line");
            Use(c.question);
            // A local copy is changed, so the fixture's own counts stay intact. Frames count from
            // 1 and the vector from 0: frame 4 of question 1045 is entry 3.
            std::vector<int> packLines = lines;
            if (!hinted)
                packLines[size_t(c.frame - 1)] = 0;
            // The pack has to be written before Open, so that the question is built with the
            // changed counts.
            WritePack(c.question, packLines);
            ASSERT_NE(Open(c.question), nullptr);
            Reach(c.frame);
            // Reach has recorded the steps of the earlier frames; without this they would show up
            // in the comparison.
            ClearRecords();
            plat::clear_message_box_log();
            c.act(*this);
            std::vector<Record> expected;
            if (hinted)
                expected.push_back({ c.frame, 1 });
            EXPECT_EQ(Records(), expected);
            // The step moves on with or without its hint line; only the record differs.
            EXPECT_EQ(Cur(), c.frame + 1);
            EXPECT_TRUE(Boxes().empty());
            if (hinted) {
                // The rest of the main path: every hint line used.
                Reach(s->m_nFrames);
                EXPECT_EQ(tm->m_nStatus, 2);
            }
        }
    }
}

// Text is again compared exactly: in 1069 the box accepts 1.2 but not 1.20. Frame 3 of 1075 can be
// left by Enter, as method 3, or by a double click, as method 2.
TEST_F(LaterVectorTest, Questions1069To1075)
{
    RunVectors(*this, {
        { 1069, 5, "1.0 and 1.20", [](V& t) { t.ClickAt(450, 220); t.Text("m_pEdit2", "1.20"); t.ClickAt(450, 220); }, {}, 5 },
        { 1069, 5, "1.2", [](V& t) { t.Text("m_pEdit2", "1.2"); t.ClickAt(450, 220); }, { { 5, 1 } }, 6 },
        { 1071, 5, "one place clicked on three frames", [](V& t) {
             // Each click moves on one frame, so the same point is tested on frames 5, 6 and 7 in
             // turn and leaves one record for each.
             t.ClickAt(220, 220);
             t.ClickAt(220, 220);
             t.ClickAt(220, 220);
         }, { { 5, 1 }, { 6, 1 }, { 7, 1 } }, 8 },
        { 1073, 1, "double clicks on the edge columns and beside them", [](V& t) {
             // Columns 163 and 181 lie just outside and 164 and 180 just inside, so 17 columns
             // count.
             t.DblAt(163, 340);
             t.DblAt(181, 340);
             EXPECT_EQ(t.Cur(), 1);
             t.DblAt(164, 340);
             // The accepted double click has moved to frame 2, so frame 1 is shown again for the
             // other edge.
             t.q->GoToFrame(1);
             t.DblAt(180, 340);
         }, { { 1, 1 }, { 1, 1 } }, 2 },
        { 1073, 1, "delete belongs to frame 2", [](V& t) { t.PopupRight(170, 345, 32900); }, {}, 1 },
        { 1073, 1, "open the note", [](V& t) { t.PopupRight(170, 345, 32794); }, { { 1, 2 } }, 2 },
        { 1073, 2, "delete the note", [](V& t) { t.PopupRight(170, 345, 32900); }, { { 2, 1 } }, 3 },
        { 1074, 7, "the text pasted with a trailing blank", [](V& t) { t.Text("m_pEdit3", "可爱的小猫咪 "); }, {}, 7 },
        { 1074, 7, "the text typed", [](V& t) { t.Type("m_pEdit3", "可爱的小猫咪"); }, { { 7, 1 } }, 8 },
        { 1074, 8, "delete every note", [](V& t) { t.PopupRight(120, 190, 33743); }, { { 8, 1 } }, 9 },
        { 1074, 8, "the button", [](V& t) { t.ClickAt(700, 70); }, { { 8, 2 } }, 9 },
        { 1075, 3, "Enter", [](V& t) { t.Keys(plat::VK_RETURN); }, { { 3, 3 } }, 4 },
        { 1075, 3, "a double click in the picture", [](V& t) { t.DblAt(200, 200); }, { { 3, 2 } }, 4 },
        { 1075, 5, "the initial 72", [](V& t) { t.ClickAt(600, 180); }, {}, 5 },
    });
}

} // namespace vectors_1045_test
