#include "game/screens/popups/content_popup.hpp"

#include <memory>
#include <string_view>
#include <utility>

#include "base/content_names.hpp"
#include "game/progression/cars/car_catalog.hpp"
#include "game/progression/inventory/item_kind.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/rewards/reward.hpp"
#include "game/screens/dialogs/message_dialog_base.hpp"
#include "game/ui/bases/popup_base.hpp"
#include "game/ui/status/calendar_day_frame.hpp"
#include "game/ui/style/placement.hpp"

namespace game {
namespace {

constexpr float kDim = 0.8f;
constexpr float kFrameY = 165;        // units
constexpr float kCaptionY = 250;      // units
constexpr float kCaptionHeight = 48;  // units

const char* NameOf(RewardKind kind) {
    switch (kind) {
        case RewardKind::Coins: return "Coins buy cars and extra lives."_text;
        case RewardKind::Secondary: return "Gems pay for races and prize boxes."_text;
        case RewardKind::CounterA: return "Free uses show you the way to the bay."_text;
        case RewardKind::CounterB: return "Life tokens keep you going after a crash."_text;
        case RewardKind::Item: return "Open prize boxes in your album."_text;
        case RewardKind::Car: return "A new car for your races."_text;
    }
    return "";
}

std::shared_ptr<Reward> CreateReward(int amount, RewardKind kind) {
    switch (kind) {
        case RewardKind::Coins: return std::make_shared<CoinsReward>(amount);
        case RewardKind::Secondary: return std::make_shared<SecondaryReward>(amount);
        case RewardKind::CounterA: return std::make_shared<CounterAReward>(amount);
        case RewardKind::CounterB: return std::make_shared<CounterBReward>(amount);
        case RewardKind::Item: return std::make_shared<ItemReward>(amount, ItemKind::Mixed);
        case RewardKind::Car: break;
    }
    return std::make_shared<CarReward>(ProfileRoot::Cars().GetSelected());
}

class RewardDialog final : public MessageDialogBase {
public:
    RewardDialog(const Reward& reward, std::string_view titleKey) : MessageDialogBase("RewardDialog") {
        SetTitle(titleKey);
        AddAt(GetFrame(), std::make_shared<CalendarDayFrame>(reward), Centred(GetWidth() / 2, kFrameY));
        AddParagraph(NameOf(reward.GetKind()), kCaptionY, kCaptionHeight);
    }
};

}  // namespace

ContentPopup::ContentPopup() : PopupBase("ContentPopup", kDim) {}

ContentPopup::ContentPopup(std::shared_ptr<MessageDialogBase> dialog) : ContentPopup() {
    SetDialog(std::move(dialog));
}

void ContentPopup::SetContent(int amount, RewardKind kind) {
    SetContent(*CreateReward(amount, kind), "Your reward"_text);
}

void ContentPopup::SetContent(const Reward& reward, std::string_view titleKey) {
    SetDialog(std::make_shared<RewardDialog>(reward, titleKey));
}

void ContentPopup::SetDialog(std::shared_ptr<MessageDialogBase> dialog) {
    if (dialog_) dialog_->SetParent(nullptr);
    dialog_ = AddAt(*this, std::move(dialog), CentredIn(*this));
    lifetime_ += dialog_->Done.Subscribe([this] { RequestClose(); });
}

}  // namespace game
