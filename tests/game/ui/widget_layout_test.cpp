/*
 * Builds nearly every widget in a telling state, lays the widgets out on pages and lets
 * FindLayoutFaults look for texts and elements that do not fit. Each row of kPages pairs a page
 * name with a function that prepares the profile and returns fresh widgets; Flow then places them
 * on a TitledScreen. The suite runs once per screen size, and requests for missing pictures are
 * read from the log at the end of a test. The last test turns the check round and feeds the fault
 * finder layouts that are broken on purpose.
 */
#include <cstdlib>
#include <functional>

#include "base/format_text.hpp"
#include "engine/content/texture_region.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/race/level_run_manager.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/cars/car_catalog_entry.hpp"
#include "game/progression/daily/daily_reward_calendar.hpp"
#include "game/progression/inventory/inventory.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/levels/level_pack.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/rewards/reward.hpp"
#include "game/progression/wallet.hpp"
#include "game/services/store/store_catalog_builder.hpp"
#include "game/services/terms/terms_service.hpp"
#include "game/ui/bases/titled_screen.hpp"
#include "game/ui/buttons/badge_button.hpp"
#include "game/ui/buttons/currency_button.hpp"
#include "game/ui/buttons/icon_caption_button.hpp"
#include "game/ui/buttons/icon_image_button.hpp"
#include "game/ui/buttons/option_button.hpp"
#include "game/ui/buttons/secondary_currency_button.hpp"
#include "game/ui/buttons/styled_icon_button.hpp"
#include "game/ui/cards/car_entry_panel.hpp"
#include "game/ui/cards/car_select_panel.hpp"
#include "game/ui/cards/inventory_item_button.hpp"
#include "game/ui/cards/level_pack_card.hpp"
#include "game/ui/cards/offer_card.hpp"
#include "game/ui/cards/product_panel.hpp"
#include "game/ui/cards/selected_car_card.hpp"
#include "game/ui/cards/side_item_card.hpp"
#include "game/ui/cards/staged_product_panel.hpp"
#include "game/ui/cards/styled_dialog_frame.hpp"
#include "game/ui/overlays/loading_screen.hpp"
#include "game/ui/overlays/status_overlay_panel.hpp"
#include "game/ui/rows/claim_row_button.hpp"
#include "game/ui/rows/icon_row_button.hpp"
#include "game/ui/rows/level_result_row.hpp"
#include "game/ui/rows/level_row_button.hpp"
#include "game/ui/rows/numbered_row_button.hpp"
#include "game/ui/rows/progress_row_button.hpp"
#include "game/ui/rows/toggle_icon_row_button.hpp"
#include "game/ui/rows/value_button.hpp"
#include "game/ui/status/animated_indicator.hpp"
#include "game/ui/status/calendar_day_button.hpp"
#include "game/ui/status/pulsing_image.hpp"
#include "game/ui/status/rank_panel.hpp"
#include "game/ui/status/social_status_panel.hpp"
#include "widget_fixture.hpp"

namespace game {
namespace {

using support::FindLayoutFaults;
using support::kNoFaults;
using Widgets = std::vector<UiElementPtr>;

template <class T, class... Arguments>
std::shared_ptr<T> New(Arguments&&... arguments) {
    return std::make_shared<T>(std::forward<Arguments>(arguments)...);
}

// The index is the position in the catalogue; at() throws when it is past the end, so a shorter
// catalogue fails the test instead of reading beyond it.
CarCatalogEntry& Car(std::size_t index) {
    return *ProfileRoot::Cars().GetEntries().at(index);
}

// One id picks both the picture name and the store texts, so Product(2, true) asks for "product_2"
// and the texts described for 2. The card type must take the same constructor arguments as
// ProductPanel.
template <class Card = ProductPanel>
UiElementPtr Product(int id, bool purchased = false) {
    const ProductDescription& texts = StoreCatalogBuilder::Describe(id);
    return New<Card>(FormatText("product_{0}", id), id, texts.description, texts.title, purchased);
}

Widgets Buttons() {
    // A balance of nine digits makes the currency buttons hold a long number.
    Wallet::Instance->AddPrimary(123'456'789);
    // The social panel at the end of the list stays hidden until the criteria are met, so this has
    // to come before it is built.
    TermsService::Instance->SetCriteriaMet(true);
    const auto chosen = OptionButton::CreateWithText("language_1", "English", 1);
    chosen->SetChecked(true);
    return {New<CurrencyButton>(false),
            New<SecondaryCurrencyButton>(true, true),
            UiStyle::CreateIconButton(),
            New<BadgeButton>("icon_goals", UiStyle::BlueButtonColor, UiStyle::BlueButtonPressedColor, 80, 80),
            UiStyle::CreateGreenTextButton("Continue"),
            UiStyle::CreateBlueTextButton("Jetzt ein kurzes Video ansehen"),
            UiStyle::CreateBlueTextButton("Einkaufswiederherstellung"),
            chosen,
            OptionButton::CreateWithImage("language_4", "language_name_4", 4),
            New<IconRowButton>("", "icon_controls", "Controls"),
            New<ToggleIconRowButton>("", "icon_effects", "Reduzierte Wettereffekte"),
            New<IconCaptionButton>("control_wheel", "Steering wheel"),
            New<IconImageButton>("icon_plus", "round_button", "round_button_pressed"),
            New<SocialStatusPanel>(true, SocialButtonStyle::Icon)};
}

Widgets LevelRows() {
    return {New<LevelRowButton>(ProfileRoot::Levels().GetDailyBonusPack()),
            New<LevelResultRow>(LevelRecord(1, 6, true)), New<LevelResultRow>(LevelRecord(288, 3, false)),
            New<NumberedRowButton>(300)};
}

Widgets PackRows() {
    return {New<ClaimRowButton>(PackLevelEntry{121}), New<ValueButton>(StoreOfferEntry{"row_pack_1", 3, 30}),
            New<ProgressRowButton>(
                RequirementLevelPack("Pack", 61, 75, PackRequirementKind::CompletedLevels, 50)),
            New<SocialStatusPanel>(true, SocialButtonStyle::Captioned), New<RankPanel>()};
}

// Takes the first ten days of the calendar by index, so the calendar must hold at least that many.
Widgets StatusWidgets() {
    const auto& days = ProfileRoot::Calendar().GetRewards();
    // Claimed before the buttons are built, so that the second of them is made for a claimed day
    // and the others for unclaimed ones.
    days[1]->SetClaimed(true);
    Widgets widgets;
    for (std::size_t day = 0; day < 10; ++day) widgets.push_back(New<CalendarDayButton>(days[day]));
    const auto indicator = New<AnimatedIndicator>();
    // A new indicator is invisible until it gets a state; without this line the page would show
    // nothing of it.
    indicator->SetState(SocialState::Checking);
    widgets.insert(widgets.end(), {New<PulsingImage>(), indicator, New<CarSelectPanel>(Car(0)),
                                   New<CarSelectPanel>(Car(5))});
    return widgets;
}

// Covers three ways to fill a card: with a player, with no player at all (nullptr), and with a
// placeholder while a rival is still being looked for. The long name tests the cut of the caption.
Widgets DriverCards() {
    const auto winner = New<SideItemCard>(true);
    winner->Fill(New<GameServicePlayer>(PlayerKind::Anonymous, true, "Wilhelmina Wamwood"), Car(0), true);
    winner->SetTime(TimeSpan::FromSeconds(72.345), false);
    const auto loser = New<SideItemCard>(false);
    loser->Fill(nullptr, Car(3), false);
    // With true the time is shown as a difference with a plus sign, so 2.5 seconds reads "+00:02"
    // and ".50".
    loser->SetTime(TimeSpan::FromSeconds(2.5), true);
    const auto searching = New<ItemCardWidget>(false, false);
    searching->SetPlaceholder("Rival", Car(7));
    searching->ShowRevealed();
    return {loser, winner, searching};
}

Widgets BoxCards() {
    // Stock is added before the cards are made, so the Workers card shows its count to open while
    // the Mixed card keeps what a new game gives it.
    ProfileRoot::Items().Add(ItemKind::Workers, 2);
    const auto coins = New<StyledDialogFrame>("", "store_coins_2", false);
    coins->SetContent("$2.99", 150'000);
    return {New<InventoryItemButton>("item_box_mixed", ItemKind::Mixed),
            New<InventoryItemButton>("item_box_workers", ItemKind::Workers), coins};
}

// Holds functions and not widgets, because the table is set up before any test has started a game,
// while the widgets need the profile, wallet and atlases of a running one. Each call makes new
// widgets, so nothing is carried over between screen sizes. The lambdas capture nothing, which is
// what lets them turn into plain function pointers.
const struct {
    const char* name;
    Widgets (*make)();
} kPages[] = {
    {"buttons", Buttons},
    {"levels", LevelRows},
    {"packs", PackRows},
    {"status", StatusWidgets},
    {"drivers", DriverCards},
    {"boxes", BoxCards},
    {"products",
     [] {
         return Widgets{Product(0), Product(2, true), Product<StagedProductPanel>(27)};
     }},
    {"cars",
     [] {
         return Widgets{New<CarEntryPanel>(Car(0)), New<CarEntryPanel>(Car(1)), New<CarEntryPanel>(Car(39))};
     }},
    {"races",
     [] {
         return Widgets{New<SelectedCarCard>(),
                        New<OfferCard>(LevelRunManager::Instance->GetOptions().back()),
                        New<LevelPackCard>(1, 15, 1)};
     }},
};

/// Fills the area in reading order.
void Flow(UiElement& area, const Widgets& widgets, float top) {
    constexpr float kGap = 16;
    Vector2 pen(kGap, top);
    float bottom = 0;
    for (const auto& widget : widgets) {
        // Starts a new row when the widget would pass the right edge. In an area 1000 wide, three
        // widgets of 400 get x = 16, then 432; the third would reach 848 + 400 = 1248, so it goes
        // back to 16, one gap below the row. Height is not checked here: a page that grows too
        // long is left to the fault finder.
        if (pen.x + widget->GetWidth() > area.GetWidth()) pen = {kGap, bottom + kGap};
        AddAt(area, widget, {pen});
        pen.x += widget->GetWidth() + kGap;
        // Keeps the lowest edge so far, not that of the last widget, so the next row clears the
        // tallest one above it.
        bottom = std::max(bottom, widget->GetBottom());
    }
}

// The parameter is the screen size. GoogleTest sets it before it constructs the fixture, so
// GetParam() can already be handed to the base class here.
class WidgetLayout : public WidgetFixture, public testing::WithParamInterface<Point> {
protected:
    WidgetLayout() : WidgetFixture(GetParam()) {}
};

// Set BRELLIVANTOR_SHOTS to a folder to get a picture of each page.
TEST_P(WidgetLayout, EveryWidgetFitsItsTextsAndFindsItsPictures) {
    for (const auto& page : kPages) {
        const auto screen = layer->Add<TitledScreen>(page.name, page.name);
        // The driver page starts lower than the others. The comparison works because its row holds
        // the function itself; wrapped in a lambda it would no longer be equal and the page would
        // start at 16.
        Flow(screen->GetContent(), page.make(), page.make == DriverCards ? 130 : 16);
        Wait(0.6);
        // EXPECT and not ASSERT, so one faulty page does not keep the later pages from being
        // checked.
        EXPECT_EQ(FindLayoutFaults(*screen), kNoFaults) << page.name;
        if (const char* folder = std::getenv("BRELLIVANTOR_SHOTS")) {
            mainGame->StepDraw();
            mainGame->StepDraw();
            // Only the width goes into the file name, as in "1024_buttons.png". That is enough
            // while no two sizes of the suite share a width.
            platform.SaveScreenshot(FormatText("{0}/{1}_{2}.png", folder, GetParam().x, page.name));
        }
        // Takes the page off the layer, so the next one is measured alone.
        screen->SetParent(nullptr);
    }
    // The log gathers over all pages, so one look after the loop covers every picture they asked
    // for.
    EXPECT_EQ(support::FindMissingRegions(logLines), kNoFaults);
}

TEST_P(WidgetLayout, TheWaitScreenAndTheOwnBreakFitTheScreen) {
    // The break's picture is a downloaded one of any size; a wide one must fit whole.
    const TextureRegionPtr store = EngineServices::TextureAtlasManager->GetRegion("store_gems");
    const Rectangle& cut = store->GetSourceRectangle();
    // Shares the store picture's texture but cuts only the upper half of its rectangle, which
    // doubles the ratio of width to height without needing another file: a 400 by 400 cut becomes
    // 400 by 200.
    const auto picture = std::make_shared<TextureRegion>(store->GetTexture(),
                                                         Rectangle{cut.x, cut.y, cut.width, cut.height / 2});
    const std::pair<const char*, UiElementPtr> overlays[] = {
        {"loading", std::make_shared<LoadingScreen>("Contacting the store", true)},
        {"own-break", std::make_shared<StatusOverlayPanel>(picture)},
    };
    for (const auto& [name, overlay] : overlays) {
        EngineServices::UiHost->Show(overlay);
        Wait(0.6);
        EXPECT_EQ(FindLayoutFaults(*overlay), kNoFaults) << name;
        // The size check is skipped for an overlay that has no child of this name.
        const UiElementPtr shown = overlay->FindChild("BreakPicture");
        if (shown) {
            // GetSize() does not include the scale, so the two are multiplied to get the size on
            // screen. Half a pixel is allowed for rounding.
            const Vector2 size = shown->GetSize() * shown->GetScale();
            EXPECT_LE(size.x, ScreenSize().x + 0.5f);
            EXPECT_LE(size.y, ScreenSize().y + 0.5f);
        }
        if (const char* folder = std::getenv("BRELLIVANTOR_SHOTS")) {
            mainGame->StepDraw();
            platform.SaveScreenshot(FormatText("{0}/{1}_{2}.png", folder, GetParam().x, name));
        }
        // Closed before the next one is shown, so the overlays never lie on top of each other.
        EngineServices::UiHost->Close(overlay);
    }
    EXPECT_EQ(support::FindMissingRegions(logLines), kNoFaults);
}

// The lambda names each run after its size, such as "1024x768". GoogleTest accepts only letters,
// digits and underscores in such names, and they must differ from each other.
INSTANTIATE_TEST_SUITE_P(Screens, WidgetLayout,
                         testing::Values(Point{1024, 768}, Point{1280, 720}, Point{1920, 1080}),
                         [](const auto& size) { return FormatText("{0}x{1}", size.param.x, size.param.y); });

using LayoutFaults = WidgetFixture;

// Proves that the checks above can fail at all: each layout breaks one rule and must give exactly
// one fault.
TEST_F(LayoutFaults, AreFound) {
    // Every call builds under a new root and searches only below it, so the broken layouts of
    // earlier calls, which stay on the layer, are not counted again.
    const auto faultsOf = [this](const std::function<void(UiElement&)>& build) {
        const auto root = layer->Add();
        build(*root);
        return FindLayoutFaults(*root).size();
    };
    EXPECT_EQ(
        faultsOf([](UiElement& root) {
            root.AddChild(UiStyle::CreateBlueButton())->Add<Label>("title", "A text far too long for this");
        }),
        1u);
    // Only 100 units are left to the right edge, less than the button's width, so it sticks out of
    // the screen.
    EXPECT_EQ(faultsOf([](UiElement& root) {
                  root.AddChild(UiStyle::CreateBlueButton())->SetX(ScreenSize().x - 100);
              }),
              1u);
    // The labels start 10 units apart and overlap. The pair counts as one fault, not as one for
    // each label.
    EXPECT_EQ(faultsOf([](UiElement& root) {
                  for (const float y : {100.0f, 110.0f}) AddLabel(root, "Text", TopLeft(0, y));
              }),
              1u);
    // No atlas has a region of this name. It counts as a layout fault here and also leaves the one
    // log entry that the last line of the test expects.
    EXPECT_EQ(
        faultsOf([](UiElement& root) { root.Add<NinePatchPanel>("nothing", 50, 50, 12, Color::White); }), 1u);
    // The room is 120 wide. Labels shrink to fit their room, but a text this much too long is
    // still reported.
    EXPECT_EQ(faultsOf([](UiElement& root) {
                  AddLabel(root, "Far too long for a room this small", TopLeft(0, 0),
                           {UiStyle::CaptionFont, {}, 120});
              }),
              1u);
    EXPECT_EQ(support::FindMissingRegions(logLines).size(), 1u);
}

}  // namespace
}  // namespace game
