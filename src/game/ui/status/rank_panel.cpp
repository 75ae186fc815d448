/*
 * Builds the rank display from the current rank and the progress total: a badge that overlaps a
 * bar holding the rank's name and a progress track. Rebuild throws the children away and makes new
 * ones, so the panel keeps no state of its own and shows new progress only after another Rebuild.
 */
#include "game/ui/status/rank_panel.hpp"

#include <algorithm>

#include "base/format_text.hpp"
#include "game/core/game_manager.hpp"
#include "game/progression/levels/rank_table.hpp"
#include "game/progression/profile_root.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

constexpr float kBadgeScale = 0.6f;
/// How far the badge reaches over the bar's left end.
constexpr float kBadgeOverlap = 20;
constexpr Vector2 kTrackSize{225, 20};
constexpr float kTrackMiddle = 44;
/// The track is too low for two of the usual borders.
constexpr int kTrackBorder = 10;
constexpr Color kFillColor{180, 0, 212};
constexpr float kNameTop = 9;
constexpr float kMarkerScale = 0.8f;

std::shared_ptr<NinePatchPanel> CreateBar(float width, Color color, std::string name) {
    return std::make_shared<NinePatchPanel>(UiStyle::PanelRegion, width, kTrackSize.y, kTrackBorder, color,
                                            std::move(name));
}

void AddProgress(UiElement& track) {
    const int total = GameManager::Instance->GetProgressTotal();
    const int next = ProfileRoot::Ranks().GetNextThreshold();
    // A next threshold of 0 gives a full bar and avoids the division by zero.
    const float ratio = next == 0 ? 1 : static_cast<float>(total) / static_cast<float>(next);
    // Keeps the fill at least two borders wide: 50 of 200 gives 56.25, while 5 of 200 would give
    // about 5.6 and becomes 20. A total of 0 hides the fill instead.
    const float width = std::clamp(kTrackSize.x * ratio, 2.0f * kTrackBorder, kTrackSize.x);
    track.AddChild(CreateBar(width, kFillColor, "Fill"))->SetVisible(total != 0);
    AddRawLabel(track, FormatText("{0} / {1}", total, next), CentredIn(track), {UiStyle::CaptionFont});
    AddImage(track, "perfect_marker"_region, Centred(kTrackSize.x, kTrackSize.y / 2), kMarkerScale);
}

}  // namespace

RankPanel::RankPanel() : UiElement("RankPanel") {
    Rebuild();
}

void RankPanel::Rebuild() {
    RemoveAllChildren();
    const RankRecord& rank = ProfileRoot::Ranks().GetCurrent();
    const auto bar = AddChild(UiStyle::CreatePanel(UiStyle::RankBarSize, UiStyle::RankBarColor));
    const auto badge = AddImage(*this, rank.imageName, {}, kBadgeScale);
    const Vector2 badgeSize = badge->GetSize() * kBadgeScale;
    // A badge 60 wide after scaling gives 60 + 285 - 10 = 335. The bar then starts at 50 and the
    // badge covers 10 to 70, which makes the overlap of 20.
    SetSize(badgeSize.x + bar->GetWidth() - kBadgeOverlap / 2, badgeSize.y);
    MiddleRight(GetWidth(), GetHeight() / 2).Apply(*bar);
    badge->SetCentre(badgeSize.x / 2 + kBadgeOverlap / 2, GetHeight() / 2);

    const auto track = AddAt(*bar, CreateBar(kTrackSize.x, UiStyle::ScreenBackgroundColor, "Track"),
                             Centred(bar->GetWidth() / 2, kTrackMiddle));
    AddProgress(*track);
    // The name starts where the track starts, so the track must be placed first.
    AddLabel(*bar, rank.name, TopLeft(track->GetX(), kNameTop),
             {UiStyle::CaptionFont, UiStyle::TextColor, kTrackSize.x});
}

}  // namespace game
