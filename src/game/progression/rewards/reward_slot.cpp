/*
 * Turns a slot's reward into what the card shows, an icon and a translated label. Both read the
 * reward on each call and change nothing in it.
 */
#include "game/progression/rewards/reward_slot.hpp"

#include "engine/text/localization_manager.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "game/core/money_text.hpp"

namespace game {

std::shared_ptr<ImageElement> RewardSlot::CreateIcon() const {
    auto icon = std::make_shared<ImageElement>(iconName_);
    // A car brings its own preview, which replaces the region named by the slot.
    if (const auto* car = dynamic_cast<const CarReward*>(reward_.get())) icon->SetRegion(car->GetImage());
    return icon;
}

std::string RewardSlot::GetLabel() const {
    switch (GetKind()) {
        // Only coins show their amount; the other labels are worded for a single piece, whatever
        // the reward holds.
        case RewardKind::Coins: return TranslateFormat("{0} coins"_text, MoneyText(reward_->GetAmount()));
        case RewardKind::Secondary: return Translate("A gem"_text);
        case RewardKind::CounterA: return Translate("A free use"_text);
        case RewardKind::Item: return Translate("A prize box"_text);
        case RewardKind::CounterB: return Translate("A life token"_text);
        case RewardKind::Car: return Translate("A car!"_text);
    }
    return {};
}

}  // namespace game
