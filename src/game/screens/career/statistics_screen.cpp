/*
 * Shows the player's totals as a horizontal list of cards: the cards of figures first, then one
 * for each level pack after the daily bonus. Each showing builds the cards anew from the current
 * state, and the figures are turned into text at that moment, so they stay as they are while the
 * screen is open. Tapping a pack card hands the pack to the level list and then navigates there.
 */
#include "game/screens/career/statistics_screen.hpp"

#include <memory>
#include <string>
#include <vector>

#include "base/content_names.hpp"
#include "base/format_text.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/models/player_stats.hpp"
#include "game/core/money_text.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/daily/daily_bonus.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/career/level_select_screen.hpp"
#include "game/screens/menu/menu_list.hpp"
#include "game/screens/menu/menu_screen_base.hpp"
#include "game/screens/menu/screen_names.hpp"
#include "game/ui/cards/level_pack_card.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"
#include "game/ui/text/icon_text_panel.hpp"

namespace game {
namespace {

// A double, so that the division keeps its fraction until the cast cuts it off.
constexpr double kMetresPerKilometre = 1000;
// Units.
constexpr Vector2 kCardSize{400, UiStyle::CardSize.y};
constexpr float kMargin = 18;
constexpr float kHeadingHeight = 64;
// Seven lines take 7 * 46 = 322 and the heading 64, so a full card uses 386. Another figure needs
// that much more of the card's height.
constexpr float kLineHeight = 46;
constexpr float kValueWidth = 130;
constexpr float kIconScale = 0.85f;

// One line of a card. The caption is a key that is translated when the card is built, while the
// value is finished text and shown as it is. The string is owned here because the values are made
// on the fly; the two pointers refer to constants.
struct Figure {
    const char* icon;
    const char* captionKey;
    std::string value;
};

// Stacks the lines downwards from the heading at a fixed step. The height of the card does not
// follow their number, so the caller must keep the list short enough to fit.
UiElementPtr CreateFigureCard(const char* headingKey, const std::vector<Figure>& figures) {
    const auto card = UiStyle::CreatePanel(kCardSize, UiStyle::CardColor);
    // The centre lies at (64 + 9) / 2 = 36.5, slightly below the middle of the heading's band at
    // 32.
    AddLabel(*card, headingKey, Centred(kCardSize.x / 2, (kHeadingHeight + kMargin / 2) / 2),
             {UiStyle::TitleFont, UiStyle::TextColor, kCardSize.x - 2 * kMargin});
    // y is the middle of a line, not its top: 64 + 23 = 87 for the first and 133 for the second.
    float y = kHeadingHeight + kLineHeight / 2;
    for (const Figure& figure : figures) {
        // The value is placed before the caption, because its position decides how much room the
        // caption gets.
        const auto value =
            AddRawLabel(*card, figure.value, MiddleRight(kCardSize.x - kMargin, y),
                        {UiStyle::CaptionFont, UiStyle::BlueButtonPressedColor, kValueWidth + 2 * kMargin});
        const auto line = card->Add<IconTextPanel>(UiStyle::CaptionFont, Translate(figure.captionKey),
                                                   figure.icon, kIconScale);
        line->SetTextColor(UiStyle::TextColor);
        // With the value's X at 300 the caption gets 300 - 27 = 273. Counted from the left margin
        // at 18 that ends at 291, half a margin short of the value.
        line->SetPlacement(MiddleLeft(kMargin, y), value->GetX() - 1.5f * kMargin);
        y += kLineHeight;
    }
    return card;
}

// Gives 3 / 12 for a count of 3 and a total of 12.
std::string OutOf(int count, int total) {
    return FormatText("{0} / {1}", count, total);
}

// The career card reads the present state of ranks, levels, achievements, cars and the album. The
// other cards read the running counters in PlayerStats, except for the streak, which comes from
// the daily bonus.
std::vector<UiElementPtr> CreateFigureCards() {
    GameManager& manager = *GameManager::Instance;
    const PlayerStats& stats = manager.GetPlayerStats();
    const AchievementCatalog& achievements = ProfileRoot::Achievements();
    // The cast drops the fraction, so 2750 metres count as 2 kilometres and 999 as 0.
    const auto kilometres = static_cast<int>(stats.floatStat / kMetresPerKilometre);
    // Below one whole kilometre the distance is given in metres, where it would otherwise read 0
    // km: 640 gives 640 m and 1999 gives 1 km.
    const std::string distance = kilometres > 0
                                     ? TranslateFormat("{0} km"_text, MoneyText(kilometres))
                                     : TranslateFormat("{0} m"_text, static_cast<int>(stats.floatStat));
    // The order here is the order on screen, cards from first to last and figures from top to
    // bottom.
    return {
        CreateFigureCard(
            "Career"_text,
            {
                {"stat_rank"_region, "Rank"_text, Translate(ProfileRoot::Ranks().GetCurrent().name)},
                {"stat_levels"_region, "Levels completed"_text, manager.GetCompletionText()},
                {"stat_perfect"_region, "Perfect levels"_text, GameManager::GetProgressText()},
                {"stat_stars"_region, "Stars"_text, MoneyText(manager.GetLevelProgress().GetStarTotal())},
                {"stat_achievements"_region, "Achievements"_text,
                 OutOf(achievements.GetCompletedCount(), achievements.GetCount())},
                {"stat_cars"_region, "Cars"_text,
                 OutOf(ProfileRoot::Cars().CountUnlocked(), ProfileRoot::Cars().GetCount())},
                {"stat_album"_region, "Album pictures"_text, ProfileRoot::Items().GetSetsText()},
            }),
        CreateFigureCard(
            "Driving"_text,
            {
                {"stat_time"_region, "Distance driven"_text, distance},
                {"stat_levels"_region, "Levels started"_text, MoneyText(stats.runsStarted)},
                {"stat_stars"_region, "Levels finished"_text, MoneyText(stats.playCount)},
                {"stat_perfect"_region, "Stages finished"_text, MoneyText(stats.stagesCompleted)},
                {"stat_cars"_region, "Cars parked"_text, MoneyText(stats.carsParked)},
                {"stat_cars"_region, "Trailers parked"_text, MoneyText(stats.trailersParked)},
                {"stat_pickups"_region, "Pickups collected"_text, MoneyText(stats.pickupsCollected)},
            }),
        CreateFigureCard(
            "Ups and downs"_text,
            {
                {"stat_races"_region, "Races won"_text, MoneyText(stats.racesWon)},
                {"stat_races"_region, "Races lost"_text, MoneyText(stats.racesLost)},
                {"stat_crashes"_region, "Crashes in traffic"_text, MoneyText(stats.trafficCrashes)},
                {"stat_crashes"_region, "Parked cars hit"_text, MoneyText(stats.impacts)},
                {"stat_crashes"_region, "Walls hit"_text, MoneyText(stats.wallHits)},
                {"stat_red_lights"_region, "Red lights run"_text, MoneyText(stats.redLightsRun)},
                {"stat_coins"_region, "Fines paid"_text, MoneyText(stats.deductionTotal)},
            }),
        CreateFigureCard(
            "Rewards"_text,
            {
                {"stat_coins"_region, "Bonuses earned"_text, MoneyText(stats.bonusTotal)},
                {"stat_coins"_region, "Coins spent"_text, MoneyText(stats.coinsSpent)},
                // Every gem counts, bought or won.
                {"stat_gems"_region, "Gems received"_text, MoneyText(stats.secondCurrencyEarned)},
                {"stat_achievements"_region, "Goals completed"_text, MoneyText(stats.goalsCompleted)},
                {"stat_album"_region, "Prize boxes opened"_text, MoneyText(stats.itemsUsed)},
                {"stat_streak"_region, "Daily Bonus levels won"_text,
                 MoneyText(ProfileRoot::Bonus().GetStreak())},
                {"stat_time"_region, "Times played"_text, MoneyText(stats.GetSessionCount())},
            }),
    };
}

}  // namespace

StatisticsScreen::StatisticsScreen() : MenuScreenBase(ScreenNames::kStatistics, "Statistics"_text) {
    AddList(Orientation::Horizontal);
}

void StatisticsScreen::OnShown() {
    std::vector<UiElementPtr> cards = CreateFigureCards();
    // std::ssize is signed like the counter below, and an empty list of packs simply adds no
    // cards.
    const auto& packs = ProfileRoot::Levels().GetPacks();
    // Pack 0 is the daily bonus, which has no levels.
    for (int number = 1; number < std::ssize(packs); ++number) {
        const LevelPack& pack = *packs[number];
        const auto card = std::make_shared<LevelPackCard>(pack.GetFirstLevel(), pack.GetLastLevel(), number);
        // The number is also the pack's index in the catalog, so PackCard1 stands for the first
        // pack after the daily bonus.
        card->SetName(FormatText("PackCard{0}", number));
        // The cards are new on each showing, so their clicks belong to whileShown_ and not to the
        // lifetime of the screen. The handler refers to the pack itself, which must outlive the
        // card.
        whileShown_ += card->Click.Subscribe([this, &pack] { OpenPack(pack); });
        cards.push_back(card);
    }
    GetList().ReplaceItems(cards);
}

// The level list is a sibling under the same parent and is looked up by name. The cast gives null
// if there is no such child or it has another type.
void StatisticsScreen::OpenPack(const LevelPack& pack) {
    const auto levels =
        std::dynamic_pointer_cast<LevelSelectScreen>(GetParent()->FindDirectChild(ScreenNames::kLevelSelect));
    // Has to come before the navigation: the level list reads the pack and clears it while it is
    // being shown. Set afterwards, it would act on the showing after that.
    if (levels) levels->OpenAtPack(pack);
    RequestNavigation(levels);
}

}  // namespace game
