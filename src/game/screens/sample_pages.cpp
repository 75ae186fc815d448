/*
 * Lists named factories that build screens, popups and panels with invented contents. The Page,
 * DialogPage, AwardPage and ResultsPage helpers wrap a type or a filling step into a SamplePage,
 * and plain functions cover the elements that need more setting up. GetLevelSamplePages only
 * collects them: an element is built when its `create` is called, so the profile and the managers
 * it reads must be ready by then. Several samples draw on the real catalogues of cars, ranks,
 * packs and achievements.
 */
#include "game/screens/sample_pages.hpp"

#include <cstddef>
#include <memory>
#include <utility>

#include "base/content_names.hpp"
#include "base/time_span.hpp"
#include "game/core/game_manager.hpp"
#include "game/entities/messages/level_message.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/progression/achievements/achievement_catalog.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/inventory/item_kind.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/dialogs/choice_message_screen.hpp"
#include "game/screens/dialogs/picture_help_dialog.hpp"
#include "game/screens/dialogs/two_picture_help_dialog.hpp"
#include "game/screens/hints/control_hint_popup.hpp"
#include "game/screens/hints/extra_hint_popup.hpp"
#include "game/screens/hints/lives_hint_popup.hpp"
#include "game/screens/level/ghost_marker.hpp"
#include "game/screens/level/in_level_panel.hpp"
#include "game/screens/level/level_overlay_screen.hpp"
#include "game/screens/level/notice_panel.hpp"
#include "game/screens/level/object_info_popup.hpp"
#include "game/screens/level/out_of_lives_popup.hpp"
#include "game/screens/level/pause_screen.hpp"
#include "game/screens/message_popup_factory.hpp"
#include "game/screens/offers/extra_offer_panel.hpp"
#include "game/screens/offers/item_offer_screen.hpp"
#include "game/screens/offers/product31_offer_screen.hpp"
#include "game/screens/offers/product_offer_screen.hpp"
#include "game/screens/popups/delayed_close_popup.hpp"
#include "game/screens/prizes/prize_pick_popup.hpp"
#include "game/screens/race/four_part_popup.hpp"
#include "game/screens/race/race_result_panel.hpp"
#include "game/screens/race/run_control_panel.hpp"
#include "game/screens/race/run_outcome_banner.hpp"
#include "game/screens/results/award_queue_popup.hpp"
#include "game/screens/results/level_results_popup.hpp"
#include "game/screens/results/rate_prompt_popup.hpp"
#include "game/screens/tiled_strip.hpp"
#include "game/services/game_service_player.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/style/backdrop.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

// Where the hints' controls are on a real screen, roughly; units.
constexpr Vector2 kLivesButtonFromRight{261, 7};
// The x is measured back from the screen's right edge: on a 1000-unit screen 51 means 949.
constexpr Vector2 kExtraIconFromRight{51, 10};
// Unlike the two above, passed on as it is, without the screen's width.
constexpr Vector2 kActionButtonPlace{30, 120};

// Long enough for the notices to stay up while the page is looked at.
constexpr TimeSpan kNoticeTime = TimeSpan::FromMinutes(10);

/// A page that holds one element in its middle, and shows it when the page is shown.
class CentredPage final : public UiElement {
public:
    // Covers the screen first, because CentredIn measures this element. The handler holds its own
    // pointer to the content and passes the page's showing on to it.
    CentredPage(UiElementPtr content, float dim) : UiElement("Sample") {
        CoverScreen(*this, dim);
        AddAt(*this, content, CentredIn(*this));
        lifetime_ += Shown.Subscribe([content] { content->Show(); });
    }
};

/// The in-level display of a run that never starts.
class DisplayPage final : public UiElement {
public:
    explicit DisplayPage(bool race) : UiElement("Sample") {
        SetSize(ScreenSize());
        // The run's numbers are set before the panel is made and refreshed, so that it has
        // something to display.
        run_.SetPickupsTotal(12);
        run_.SetPickupsLeft(5);
        const auto panel =
            Add<InLevelPanel>([race] { return race ? 8 : 3; }, run_, race, [] { return Vector2(); });
        panel->Refresh();
        if (race) {
            // The target lies a whole page width to the negative side, well outside the page.
            Add<GhostMarker>("Speedy Margareta")->PointAt({-GetWidth(), 0}, 0);
            panel->ShowMessage();
            // The notices below belong to the ordinary level's display alone.
            return;
        }
        const auto notices = Add<NoticePanel>([] { return true; });
        // The loop variable is a copy on purpose: the elements of a braced list are const, and the
        // duration has to be changed.
        for (LevelMessage notice : {LevelMessage::FirstNotice(), LevelMessage::SecondNotice()}) {
            notice.duration = kNoticeTime;
            notices->ShowNow(notice);
        }
    }

private:
    LevelPlayState run_;
};

// Takes the arguments by value and copies them into the lambda, so `create` works long after this
// call and as often as wanted. Page<RunOutcomeBanner>("race-won", true, false) builds a
// RunOutcomeBanner(true, false) each time.
template <class Element, class... Arguments>
SamplePage Page(std::string name, Arguments... arguments) {
    return {std::move(name), [=] { return std::make_shared<Element>(arguments...); }};
}

// Wraps the dialog in a CentredPage, so the sample fills the screen as SamplePage promises. The
// dialog type must be constructible without arguments.
template <class Dialog>
SamplePage DialogPage(std::string name) {
    return {std::move(name),
            [] { return std::make_shared<CentredPage>(std::make_shared<Dialog>(), PopupBase::kDefaultDim); }};
}

// `name` is copied, not moved, because it names both the page and the popup, and a braced list is
// evaluated from left to right: a move in the first place would leave the lambda an empty string.
// `fill` may also be a pointer to a member function without parameters, such as AddShowcase, which
// std::function calls on the popup.
SamplePage AwardPage(std::string name, std::function<void(AwardQueuePopup&)> fill) {
    return {name, [name, fill] {
                auto popup = std::make_shared<AwardQueuePopup>(name);
                fill(*popup);
                return popup;
            }};
}

// The figures go in before the popup can be shown, as its reveal needs them, and the buttons are
// visible from the start. Nothing sums the lines, so a sample has to add up by itself: 120'000 +
// 3500 + 25'000 less 12'350 + 18'525 + 24'700 is 92'925.
SamplePage ResultsPage(std::string name, LevelResultsPopup::Figures figures) {
    return {std::move(name), [figures] {
                auto popup = std::make_shared<LevelResultsPopup>();
                popup->SetFigures(figures);
                popup->ShowButtons();
                return popup;
            }};
}

UiElementPtr CreatePauseScreen() {
    // The screen lists the stages of the loaded level, so some are lent to it.
    auto& stages = GameManager::Instance->GetLevelData().captions;
    // `stages` refers to the level data itself. The exchange moves the loaded captions out and
    // keeps them until the screen is built.
    auto loaded = std::exchange(
        stages, {{"Hitch up the trailer"_text}, {"Collect the coins"_text}, {"Park in the marked bay"_text}});
    const auto screen = std::make_shared<PauseScreen>();
    // Has to come before the captions are put back: the count is then 3, the number lent, and not
    // that of the loaded level.
    screen->SetSteps(1, static_cast<int>(stages.size()));
    // From here on the level data is as it was, so anything the screen reads later meets the
    // loaded level's own captions.
    stages = std::move(loaded);
    return screen;
}

UiElementPtr CreateCrashOverlay() {
    const auto overlay = std::make_shared<LevelOverlayScreen>();
    overlay->ApplyProgress(0);
    return overlay;
}

UiElementPtr CreateTokensPopup() {
    const auto popup = std::make_shared<ObjectInfoPopup>();
    popup->SetTarget(10);
    return popup;
}

// Takes the last race option and the first and last cars, so neither list may be empty; with a
// single car both sides show the same one. The times are 27.45 s, given twice, and 29.12 s.
UiElementPtr CreateRaceResult() {
    const auto panel = std::make_shared<RaceResultPanel>();
    const auto& cars = ProfileRoot::Cars().GetEntries();
    const TimeSpan time = TimeSpan::FromMilliseconds(27'450);
    panel->Setup(LevelRunManager::Instance->GetOptions().back(),
                 std::make_shared<GameServicePlayer>(PlayerKind::Anonymous, true),
                 std::make_shared<GameServicePlayer>(PlayerKind::Anonymous, false, "Speedy Margareta"),
                 *cars.front(), *cars.back(), time, time, TimeSpan::FromMilliseconds(29'120), true);
    panel->StartCoins();
    return panel;
}

UiElementPtr CreateItemOffer() {
    const auto screen = std::make_shared<ItemOfferScreen>(false);
    screen->SetItem(ItemKind::Postcards);
    return screen;
}

UiElementPtr CreateRunControls() {
    const auto panel = std::make_shared<RunControlPanel>();
    panel->SetMode(RunControlPanel::kModeWon);
    return panel;
}

// The strip is a bare part and not a dialog, so its page gets a dim of 0 in place of the popups'
// default.
UiElementPtr CreateStrip() {
    return std::make_shared<CentredPage>(std::make_shared<TiledStrip>("strip_tile"_region, "Strip"), 0.0f);
}

void AddEveryRankChange(AwardQueuePopup& popup) {
    const auto& ranks = ProfileRoot::Ranks().GetRanks();
    // Pairs each rank with the one before it, so four ranks give three changes. Starting at 1
    // keeps i - 1 in range, and with no rank or just one the loop does not run.
    for (std::size_t i = 1; i < ranks.size(); ++i) popup.AddRankChange(ranks[i - 1], ranks[i]);
}

void AddEveryCar(AwardQueuePopup& popup) {
    for (const auto& car : ProfileRoot::Cars().GetEntries()) popup.AddCar(*car);
}

void AddEveryPack(AwardQueuePopup& popup) {
    for (const auto& pack : ProfileRoot::Levels().GetPacks()) {
        // The daily bonus pack is left out; packs of the other kinds each get an award.
        if (pack->GetKind() != LevelPackKind::DailyBonus) popup.AddPack(*pack);
    }
}

void AddEveryAchievement(AwardQueuePopup& popup) {
    for (const auto& achievement : ProfileRoot::Achievements().GetAchievements())
        popup.AddAchievement(achievement);
}

}  // namespace

std::vector<SamplePage> GetLevelSamplePages() {
    // Read once, when the list is built: the hint pages keep the places worked out from this
    // width, even if the screen changes before `create` is called.
    const float right = ScreenSize().x;
    return {
        Page<DisplayPage>("level-display", false),
        Page<DisplayPage>("race-display", true),
        {"pause", CreatePauseScreen},
        {"crash", CreateCrashOverlay},
        Page<OutOfLivesPopup>("out-of-lives"),
        {"life-tokens", CreateTokensPopup},
        ResultsPage("results-perfect", {4000, 6000, 0, {}, 10'000, 12, 12, 5, true}),
        ResultsPage("results-full",
                    {120'000, 3500, 25'000, {12'350, 18'525, 24'700}, 92'925, 7, 12, 3, false}),
        AwardPage("award-ranks", AddEveryRankChange),
        AwardPage("award-packs", AddEveryPack),
        AwardPage("award-cars", AddEveryCar),
        AwardPage("award-achievements", AddEveryAchievement),
        AwardPage("award-races", &AwardQueuePopup::AddShowcase),
        Page<RatePromptPopup>("rate-prompt"),
        {"hint-driving", MessagePopupFactory::CreateNoticePopupA},
        {"hint-race", MessagePopupFactory::CreateNoticePopupB},
        Page<LivesHintPopup>("hint-lives", right - kLivesButtonFromRight.x, kLivesButtonFromRight.y),
        Page<ExtraHintPopup>("hint-last-life", right - kExtraIconFromRight.x, kExtraIconFromRight.y),
        Page<ControlHintPopup>("hint-show-target", kActionButtonPlace.x, kActionButtonPlace.y),
        {"question-menu", MessagePopupFactory::CreateKeyedPopupA},
        {"question-retry", MessagePopupFactory::CreateKeyedPopupB},
        {"question-skip", MessagePopupFactory::CreateKeyedPopupC},
        {"offer-one-life", MessagePopupFactory::CreateNumberedPopup28},
        {"offer-three-lives", MessagePopupFactory::CreateNumberedPopup29},
        Page<Product31OfferScreen>("offer-free-uses"),
        Page<ExtraOfferPanel>("offer-last-life"),
        {"offer-prize-box", CreateItemOffer},
        DialogPage<PictureHelpDialog>("help-album"),
        DialogPage<TwoPictureHelpDialog>("help-races"),
        Page<FourPartPopup>("race-countdown"),
        Page<RunOutcomeBanner>("race-won", true, false),
        Page<RunOutcomeBanner>("race-lost", false, true),
        Page<RunOutcomeBanner>("race-second", false, false),
        {"race-result", CreateRaceResult},
        {"race-controls", CreateRunControls},
        Page<PrizePickPopup>("prize-pick", false),
        Page<PrizePickPopup>("prize-pick-free", true),
        {"tiled-strip", CreateStrip},
    };
}

}  // namespace game
