/*
 * Builds a receipt in two stages and then plays it back. The constructor makes the sheet, the
 * figure and three hidden buttons; SetFigures adds the title, the rows, the total and the stamp,
 * all but the title hidden. Showing the popup starts a chain of timers that uncovers the rows,
 * then the total, then the stamp, and ends by raising RevealFinished. The buttons are outside that
 * chain and wait for ShowButtons, while a click or the back action goes out through Request as
 * events for the owner to act on.
 */
#include "game/screens/results/level_results_popup.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "base/content_names.hpp"
#include "base/random_source.hpp"
#include "base/time_span.hpp"
#include "engine/animation/animation_instance.hpp"
#include "engine/animation/quad_easing.hpp"
#include "engine/animation/tweens.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/content/texture_region.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/nodes/sprite_node.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/timing/scheduler.hpp"
#include "engine/ui/controls/color_panel.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/money_text.hpp"
#include "game/level/results/level_result.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/style/backdrop.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units. All but the first are on the sheet.
constexpr float kSheetOffset = -420;
/// Above the sheet, which shrinks on a screen too low to leave this much.
constexpr float kLeastRoomAboveSheet = 40;
constexpr int kSheetTiles = 10;
constexpr float kTitleTop = 64;
constexpr float kFirstRowTop = 124;
constexpr float kRowPitch = 50;
constexpr float kRowHeight = 32;
constexpr float kCaptionLeft = 44;
constexpr float kMarkerLeft = 449;
// Amounts end here. The title and the rule above the total span from kCaptionLeft to this edge,
// 573 - 44 = 529 units.
constexpr float kAmountRight = 573;
constexpr float kColumnGap = 8;
constexpr float kRuleThickness = 2;
/// The total stays below the room for this many rows.
constexpr std::size_t kLeastRows = 4;

constexpr Color kRowTextColor{116, 120, 123};
constexpr Color kPositiveColor{58, 175, 38};
constexpr Color kNegativeColor{236, 102, 111};

// The size at which the stamp comes to rest. SetFigures also needs it, to work out how much room
// the captions have.
constexpr float kStampScale = 1.25f;
constexpr float kStampStartScale = 5;
constexpr float kStampTiltDegrees = 18;

constexpr TimeSpan kSlideTime = TimeSpan::FromMilliseconds(400);
constexpr TimeSpan kRowInterval = TimeSpan::FromMilliseconds(300);
constexpr TimeSpan kStampDelay = TimeSpan::FromMilliseconds(100);
constexpr TimeSpan kStampTime = TimeSpan::FromMilliseconds(300);

// A grade that is neither of these two gets the stamp and the sound of grade 3.
constexpr int kGoodGrade = 4;
constexpr int kTopGrade = 5;

// Picks one of two variants at random where there are two. `perfect` counts only with the top
// grade, which has a single picture without it.
const char* GetGradeStampRegion(int grade, bool perfect) {
    const bool first = RandomSource::Shared().NextBool();
    if (grade == kGoodGrade) return first ? "stamp_4a"_region : "stamp_4b"_region;
    if (grade != kTopGrade) return first ? "stamp_3a"_region : "stamp_3b"_region;
    if (!perfect) return "stamp_5"_region;
    return first ? "stamp_perfect_a"_region : "stamp_perfect_b"_region;
}

// Here `perfect` is tested first and decides the sound whatever the grade.
const char* GetGradeSound(int grade, bool perfect) {
    if (perfect) return SoundNames::kPerfect;
    if (grade == kGoodGrade) return SoundNames::kGrade4;
    return grade == kTopGrade ? SoundNames::kGrade5 : SoundNames::kGrade3;
}

}  // namespace

// CoverScreen comes first because the sheet and the buttons are placed by this element's width and
// height.
LevelResultsPopup::LevelResultsPopup() : UiElement("LevelResultsPopup") {
    CoverScreen(*this, kLightDim);
    BuildSheet();
    figure_ = AddAttendant(*this);
    BuildButtons();
    lifetime_ += Shown.Subscribe([this] { OnShown(); });
}

void LevelResultsPopup::BuildSheet() {
    sheet_ = Add("Sheet");
    auto piece = AddImage(*sheet_, "sheet_cap"_region, {});
    for (int i = 0; i < kSheetTiles; ++i)
        piece = AddImage(*sheet_, "sheet_tile"_region, TopLeft(piece->GetRight(), 0));
    piece = AddImage(*sheet_, "sheet_cap"_region, TopLeft(piece->GetRight(), 0));
    // One cap picture serves both ends, mirrored for the right one.
    piece->GetSpriteNode().SetFlipHorizontally(true);
    sheet_->SetSize(piece->GetRight(), piece->GetHeight());
    // Never enlarges. With a 600-unit sheet on a 580-unit screen the scale is (580 - 40) / 600 =
    // 0.9.
    const float scale = std::min(1.0f, (GetHeight() - kLeastRoomAboveSheet) / sheet_->GetHeight());
    sheet_->SetScale(scale);
    // The scale turns about the centre: the sheet keeps its left edge and stands on the screen's bottom.
    const Vector2 shrink = sheet_->GetSize() * (1 - scale) / 2;
    // At 0.9 a 600-unit sheet draws in by 30 units at its top and bottom, so its unscaled bottom
    // is placed 30 below the screen's.
    BottomLeft(GetWidth() / 2 + kSheetOffset - shrink.x, GetHeight() + shrink.y).Apply(*sheet_);
}

// The retry button is placed first, because the other two take their height and their share of the
// width from it.
void LevelResultsPopup::BuildButtons() {
    retryButton_ =
        AddButton(UiStyle::CreateBlueTextButton("Retry"_text, UiStyle::TitleFont, "Retry"), RetryRequested);
    CentreButtonPlace().Apply(*retryButton_);

    menuButton_ =
        AddButton(UiStyle::CreateBlueTextButton("Menu"_text, UiStyle::TitleFont, "Menu"), MenuRequested);
    // The middle of the room left of the retry button. If that one spans 400 to 600 on a 1000-unit
    // screen, this centre is at 200 and the next button's at 800.
    TopCentre(retryButton_->GetX() / 2, retryButton_->GetY()).Apply(*menuButton_);
    badge_ = AddRewardsBadge(*menuButton_);

    nextButton_ =
        AddButton(UiStyle::CreateGreenTextButton("Next level"_text, UiStyle::TitleFont, "NextLevel"),
                  NextLevelRequested);
    TopCentre((retryButton_->GetRight() + GetWidth()) / 2, retryButton_->GetY()).Apply(*nextButton_);
}

// The click handler keeps `request` by reference, so it has to be an event that lives as long as
// the handler, as the popup's own members do.
std::shared_ptr<TextButton> LevelResultsPopup::AddButton(std::shared_ptr<TextButton> button,
                                                         Event<LevelResultsPopup&>& request) {
    button->SetVisible(false);
    return OnClick(lifetime_, AddChild(std::move(button)), [this, &request] { Request(request); });
}

void LevelResultsPopup::SetResult(const LevelResult& result) {
    SetFigures({.levelValue = result.GetLevelValue(),
                .pickupBonus = result.GetPickupBonus(),
                .bonus = result.GetBonus(),
                .deductions = {result.GetDeduction1(), result.GetDeduction2(), result.GetDeduction3()},
                .total = result.GetTotal(),
                .pickupsCollected = result.GetPickupsCollected(),
                .pickupsTotal = result.GetPickupsTotal(),
                .grade = result.GetGrade(),
                .perfect = result.IsPerfect()});
}

// Each call adds new children and appends to rows_, so a second call would stack another receipt
// on the first. The total is printed as given, not summed from the lines.
void LevelResultsPopup::SetFigures(const Figures& figures) {
    grade_ = figures.grade;
    perfect_ = figures.perfect;
    const auto title = AddRawLabel(
        *sheet_, TranslateFormat("Level {0} complete"_text, GameManager::Instance->GetCurrentLevel()),
        TopCentre(sheet_->GetWidth() / 2, kTitleTop),
        {UiStyle::TitleFont, UiStyle::TextColor, kAmountRight - kCaptionLeft});

    // The stamp lands in the middle of the sheet; the captions keep to its left, and a long one shrinks.
    stamp_ = AddImage(*sheet_, GetGradeStampRegion(grade_, perfect_), {});
    stamp_->SetName("Stamp");
    // The ink is round and fills the packed picture, without its transparent border.
    const float inkWidth = static_cast<float>(stamp_->GetRegion()->GetSourceRectangle().width);
    const float stampLeft = sheet_->GetWidth() / 2 - inkWidth / 2 * kStampScale;
    // Has to be set before the first AddRow, which reads it. With a 640-unit sheet and 160 units
    // of ink the stamp starts at 320 - 80 * 1.25 = 220, which leaves 220 - 8 - 44 = 168 for a
    // caption.
    captionRoom_ = stampLeft - kColumnGap - kCaptionLeft;

    const struct {
        std::string caption;
        int amount;
        Color color;
    } lines[] = {
        {Translate("Parking fee"_text), figures.levelValue, kPositiveColor},
        {TranslateFormat("Coins {0}/{1}"_text, figures.pickupsCollected, figures.pickupsTotal),
         figures.pickupBonus, kPositiveColor},
        {Translate("Daily bonus"_text), figures.bonus, kPositiveColor},
        // What a run cost stands as its amount, in the colour of a loss.
        {Translate("Red lights"_text), figures.deductions[0], kNegativeColor},
        {Translate("Dents"_text), figures.deductions[1], kNegativeColor},
        {Translate("Accidents"_text), figures.deductions[2], kNegativeColor},
    };
    for (const auto& line : lines) {
        // A line without an amount gets no row, and so takes no time in the reveal either.
        if (line.amount == 0) continue;
        const auto row = AddRow(line.caption, line.amount, kRowTextColor, line.color);
        // rows_ holds just the rows kept so far, so a skipped line leaves no gap: the third kept
        // row stands at 124 + 50 * 2 = 224.
        row->SetY(kFirstRowTop + kRowPitch * static_cast<float>(rows_.size()));
        rows_.push_back(row);
    }

    total_ = AddRow(Translate("Total"_text), figures.total, UiStyle::Shade, UiStyle::Shade);
    total_->SetName("Total");
    // Two rows still put the total at 124 + 50 * 4 = 324; six push it down to 424.
    total_->SetY(kFirstRowTop + kRowPitch * static_cast<float>(std::max(rows_.size(), kLeastRows)));
    // As a child of the total the rule appears together with it. Its offset is (32 - 50) / 2 = -9,
    // inside the 18-unit gap above the row.
    const auto rule =
        AddAt(*total_, std::make_shared<ColorPanel>(), TopLeft(kCaptionLeft, (kRowHeight - kRowPitch) / 2));
    rule->SetSize(kAmountRight - kCaptionLeft, kRuleThickness);
    rule->SetColor(UiStyle::MutedColor);

    // Needs the total's final place, so it follows SetY: the stamp is centred between the title's
    // bottom and the middle of the total.
    Centred(sheet_->GetWidth() / 2, (title->GetBottom() + total_->GetCentreY()) / 2).Apply(*stamp_);
    // The rows were added after the stamp and would otherwise cover it.
    stamp_->BringToFront();
    stamp_->SetRotationDegrees(RandomSource::Shared().NextFloat(-kStampTiltDegrees, kStampTiltDegrees));
    stamp_->SetVisible(false);
}

// Returns the row hidden and without a vertical place, which the caller sets. The row is as wide
// as the sheet, so the column constants hold inside it unchanged.
UiElementPtr LevelResultsPopup::AddRow(const std::string& caption, int amount, Color captionColor,
                                       Color amountColor) {
    auto row = sheet_->Add("Row");
    row->SetSize(sheet_->GetWidth(), kRowHeight);
    row->SetVisible(false);
    const float y = kRowHeight / 2;
    AddRawLabel(*row, caption, MiddleLeft(kCaptionLeft, y), {UiStyle::LabelFont, captionColor, captionRoom_});
    const auto marker = AddImage(*row, UiStyle::CoinIcon, MiddleLeft(kMarkerLeft, y));
    AddRawLabel(*row, MoneyText(amount), MiddleRight(kAmountRight, y),
                {UiStyle::LabelFont, amountColor, kAmountRight - marker->GetRight() - kColumnGap});
    return row;
}

void LevelResultsPopup::OnShown() {
    badge_->SetVisible(GameManager::HasPendingRewards());
    // Without SetFigures there is no stamp, and the test stops before the exchange, so a later
    // showing can still play the reveal. Once played it does not repeat, though the badge is
    // refreshed at each showing.
    if (!stamp_ || std::exchange(revealed_, true)) return;

    // The resting place has to be read before the figure is moved to the right edge, since the
    // tween brings it back there.
    const Vector2 rest = figure_->GetCentre();
    figure_->SetX(GetWidth());
    figure_->Animate<MoveToTween>(kSlideTime, rest, EasingKind::EaseOut);

    Scheduler& scheduler = *EngineServices::Scheduler;
    // Rows appear at 300 ms, 600 ms and so on. With six of them the total follows at 2100 ms, and
    // the stamp starts at 2200 and lands at 2500.
    TimeSpan delay = kRowInterval;
    for (const UiElementPtr& row : rows_) {
        lifetime_ += scheduler.After(delay, [row] { row->SetVisible(true); });
        delay += kRowInterval;
    }
    lifetime_ += scheduler.After(delay, [this] { ShowTotal(); });
    // Plays as the reveal starts, not when the stamp lands.
    AudioManager::Instance->Play(GetGradeSound(grade_, perfect_));
}

void LevelResultsPopup::ShowTotal() {
    total_->SetVisible(true);
    lifetime_ += EngineServices::Scheduler->After(kStampDelay, [this] { StampIn(); });
}

// Shrinks the stamp from 5 to 1.25 while it fades in. Both tweens last kStampTime, so the end of
// the fade, which carries the callback, is also the moment the stamp reaches its size.
void LevelResultsPopup::StampIn() {
    stamp_->SetVisible(true);
    stamp_->SetScale(kStampStartScale);
    stamp_->SetOpacity(0);
    stamp_->Animate<ScaleTween>(kStampTime, kStampScale, EasingKind::EaseIn);
    lifetime_ += StopOnRelease(stamp_->Animate<FadeTween>(
        kStampTime, 1.0f, [this] { OnStampLanded(); }, EasingKind::EaseIn));
}

void LevelResultsPopup::OnStampLanded() {
    AudioManager::Instance->Play(SoundNames::kStamp);
    RevealFinished.Raise();
}

void LevelResultsPopup::ShowButtons() {
    for (const auto& button : {menuButton_, retryButton_, nextButton_}) button->SetVisible(true);
}

// A handler may drop the last outside pointer to the popup, so `self` keeps it alive until both
// events have been raised.
void LevelResultsPopup::Request(Event<LevelResultsPopup&>& request) {
    const UiElementPtr self = KeepAlive();
    ButtonPressed.Raise(*this);
    request.Raise(*this);
}

bool LevelResultsPopup::HandleBack() {
    // Not a click: the buttons may still be hidden.
    Request(MenuRequested);
    return true;
}

FocusGrid LevelResultsPopup::GetGrid() {
    return {{menuButton_, retryButton_, nextButton_}};
}

UiElement* LevelResultsPopup::GetFocusedElement() {
    return nextButton_.get();
}

}  // namespace game
