// Popup rows on the program's own menu resources: only the command id of the menu on screen counts,
// whichever item carries it, and a separator is no choice.
#include "question_fixture.h"

#include "questions/common/ScriptedClass.h"

namespace popup_choice_test {

using namespace qtest;

#define CTM9201_CALLBACKS(X) X(Hook, OnRButtonDown_F1) X(Hook, OnRButtonDown_F2)
class CTM9201 : public CScriptedQuestion {
    CTM_SCRIPTED_CLASS(CTM9201, CTM9201_CALLBACKS)
};
using namespace script;
constexpr CScriptSetup k9201Setup[] = {
    Hook(1, ScriptEvent::RButtonDown),
    Hook(2, ScriptEvent::RButtonDown),
};
constexpr CScriptRow k9201Rows[] = {
    // Menu 296 carries 33703 twice.
    Row(1, 1, RDown(Hot(100, 200, 100, 200)).Popup(296, 33703)),
    // "删除图层" is 32900 in menus 274, 295 and 296.
    Row(2, 1, RDown(Hot(100, 200, 100, 200)).Popup(274, 32900)),
};
constexpr CQuestionScript k9201 { 9201, 3, k9201Setup, k9201Rows };
CTM_SCRIPTED_DEFINE(CTM9201, CTM9201_CALLBACKS, k9201)
#undef CTM9201_CALLBACKS

class PopupChoiceTest : public QuestionFixture {
protected:
    void SetUp() override
    {
        QuestionFixture::SetUp();
        AddQuestionClass(9201, QuestionClassOf<CTM9201>);
        WritePack(9201, { 1, 1, 0 });
    }

    struct Shown {
        bool open { false };
        std::string text;
    };
    // A right click in the hot spot, then a click on item `index` of the menu (separators counted);
    // what was under the click and whether a menu was still open after it. A menu left open is
    // dismissed.
    Shown RightClickThenItem(size_t index)
    {
        Shown shown;
        drv.batch([&] {
            RClick(150, 150);
            drv.then([&, index] {
                auto menus = plat::open_popup_menus();
                ASSERT_FALSE(menus.empty());
                ASSERT_LT(index, menus.back().items.size());
                const auto& item = menus.back().items[index];
                shown.text = item.text;
                qxvtest::click_menu_item(item.rect);
            });
            drv.then([&] {
                shown.open = !plat::open_popup_menus().empty();
                if (shown.open)
                    qxvtest::press_escape();
            });
        });
        qxvtest::pause(drv);
        return shown;
    }
};

TEST_F(PopupChoiceTest, EitherItemOfARepeatedIdIsAccepted)
{
    for (size_t index : { size_t(7), size_t(13) }) {
        SCOPED_TRACE(index);
        ASSERT_NE(Open(9201), nullptr);
        ClearRecords();
        Shown shown = RightClickThenItem(index);
        EXPECT_EQ(shown.text, index == 7 ? "新组自链接的 . . ." : "合并链接图层");
        EXPECT_FALSE(shown.open);
        EXPECT_EQ(Records(), (std::vector<Record> { { 1, 1 } }));
        EXPECT_EQ(Cur(), 2);
    }
}

TEST_F(PopupChoiceTest, ASharedTextCountsOnlyByTheIdOfTheMenuOnScreen)
{
    ASSERT_NE(Open(9201), nullptr);
    ClearRecords();
    // "删除图层" of menu 296 is 32900, not the 33703 frame 1 waits for.
    Shown shown = RightClickThenItem(2);
    EXPECT_EQ(shown.text, "删除图层");
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(Cur(), 1);

    q->GoToFrame(2);
    shown = RightClickThenItem(2);
    EXPECT_EQ(shown.text, "删除图层");
    EXPECT_EQ(Records(), (std::vector<Record> { { 2, 1 } }));
    EXPECT_EQ(Cur(), 3);
}

TEST_F(PopupChoiceTest, ASeparatorIsNoChoice)
{
    ASSERT_NE(Open(9201), nullptr);
    ClearRecords();
    Shown shown = RightClickThenItem(5); // the separator after "删除隐藏图层"
    EXPECT_TRUE(shown.text.empty());
    EXPECT_TRUE(shown.open);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(Cur(), 1);
    EXPECT_TRUE(plat::open_popup_menus().empty());
}

} // namespace popup_choice_test
