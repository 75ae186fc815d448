/*
 * Drives the game from its menu to screens with a scrolling row of cards and checks that drags,
 * the wheel and the scroll bar agree about where the row stands. Open taps its way to the screen
 * and fills list and bar, so a test calls it before anything else. The scroll position is 0 at the
 * start and grows more negative towards the end, so dragging left lowers it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string_view>

#include "base/time_span.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/ui_element.hpp"
#include "framework/input/input_hub.hpp"
#include "game/prelude.hpp"
#include "playtest/driver/driver.hpp"
#include "playtest/driver/player.hpp"
#include "playtest/driver/ui_query.hpp"

namespace game {
namespace {

/// The game at its menu, on a screen whose cards stand in a row.
class CardRow : public ::testing::Test {
protected:
    void Open(std::initializer_list<std::string_view> buttons) {
        player.StartToMenu();
        for (const std::string_view button : buttons) {
            driver.Tap(button);
            // Gives the next screen time to come in before its button or its list is looked for.
            driver.Advance(TimeSpan::FromSeconds(1));
        }
        list = std::dynamic_pointer_cast<ScrollList>(playtest::FindOnTop(RowName()));
        ASSERT_TRUE(list);
        bar = playtest::FindOnTop("ListScrollBar");
        ASSERT_TRUE(bar);
    }

    // Open looks the list up by this name, so a fixture for another screen needs to override no
    // more than this.
    virtual std::string_view RowName() const { return "List"; }

    /// A point of the empty band under the row, where no card is.
    Vector2 UnderTheRow(float x) const { return {x, list->ToGlobal({0, list->GetHeight()}).y + 50}; }

    playtest::Driver driver;
    // Built from driver, so it has to be declared after it.
    playtest::Player player{driver};
    std::shared_ptr<ScrollList> list;
    UiElementPtr bar;
};

TEST_F(CardRow, TheMouseDragsTheRowFromAroundTheCardsAndTheBarFollowsToTheEnd) {
    Open({"Statistics"});
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(list->GetScrollPosition(), 0);
    const float barStart = bar->GetX();

    driver.Drag(UnderTheRow(900), UnderTheRow(600));
    // The row follows the mouse one to one: from 900 to 600 is -300.
    EXPECT_EQ(list->GetScrollPosition(), -300);
    EXPECT_GT(bar->GetX(), barStart);

    // Far beyond the end, the row stops there and the bar reaches the list's right end.
    for (int i = 0; i < 20; ++i) driver.Drag(UnderTheRow(1200), UnderTheRow(100));
    const UiElement& last = *list->GetItems().back();
    // At the end the last card's right edge meets the list's. With a list 1280 wide and a last
    // card ending at 2000, the position would be -720.
    EXPECT_EQ(list->GetScrollPosition(), list->GetWidth() - last.GetRight());
    EXPECT_FLOAT_EQ(bar->GetRight(), list->GetRight());

    // Back to the start; a click on the empty band alone moves nothing.
    driver.Drag(UnderTheRow(100), UnderTheRow(1200));
    // Twenty more drags of 1100 each, far more than one drag could undo, so that the row is sure
    // to meet its start.
    for (int i = 0; i < 20; ++i) driver.Drag(UnderTheRow(100), UnderTheRow(1200));
    EXPECT_EQ(list->GetScrollPosition(), 0);
    driver.Tap(UnderTheRow(640));
    EXPECT_EQ(list->GetScrollPosition(), 0);
    EXPECT_EQ(bar->GetX(), barStart);
}

TEST_F(CardRow, TheWheelAndADragOnACardScrollItToo) {
    Open({"Statistics"});
    driver.GetInput().SendWheel(-1);
    driver.Advance(2);
    // The length of one wheel step is left open; the drag below is measured from wherever the
    // wheel left the row.
    const float afterWheel = list->GetScrollPosition();
    EXPECT_LT(afterWheel, 0);

    const Vector2 onACard = list->GetItems()[1]->ToGlobal(list->GetItems()[1]->GetSize() / 2);
    driver.Drag(onACard, onACard - Vector2(200, 0));
    driver.Advance(TimeSpan::FromSeconds(2));
    // At most, not exactly: the row may glide on after the release, but it must have followed the
    // whole 200 of the drag.
    EXPECT_LE(list->GetScrollPosition(), afterWheel - 200);
}

class PackRow : public CardRow {
protected:
    std::string_view RowName() const override { return "Packs"; }
};

TEST_F(PackRow, TheScreenEdgeCutsThroughACardSoThatTheRowVisiblyGoesOn) {
    Open({"Store", "Coins"});
    ASSERT_TRUE(bar->IsVisible());
    const float edge = list->GetRoot().GetWidth();
    int cut = 0;
    for (const UiElementPtr& card : list->GetItems()) {
        const float left = card->ToGlobal({0, 0}).x;
        // A card counts as cut when it starts before the edge and ends beyond it. With the edge at
        // 1280, one from 1100 to 1400 counts. One that ends at exactly 1280 fails the next check,
        // as the row would then look finished.
        if (left < edge && left + card->GetWidth() > edge) ++cut;
        EXPECT_FALSE(left + card->GetWidth() == edge) << card->GetName() << " ends right at the edge";
    }
    EXPECT_EQ(cut, 1);

    driver.Drag(UnderTheRow(900), UnderTheRow(700));
    EXPECT_EQ(list->GetScrollPosition(), -200);
}

}  // namespace
}  // namespace game
