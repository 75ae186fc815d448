/*
 * Shows the rank's own picture and hangs its name over it as a fitted label, which ends 10 units
 * above the picture and has 760 units of room.
 */
#include "game/screens/dialogs/rank_badge.hpp"

#include "game/progression/levels/rank_table.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr float kNameGap = 10;
constexpr float kNameRoom = 760;

}  // namespace

RankBadge::RankBadge(const RankRecord& rank) : ImageElement(rank.imageName, "RankBadge") {
    AddLabel(*this, rank.name, BottomCentre(GetWidth() / 2, -kNameGap),
             {UiStyle::TitleFont, Color::White, kNameRoom});
}

}  // namespace game
