#pragma once

#include <memory>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "engine/ui/focus/focus_roles.hpp"
#include "game/prelude.hpp"
#include "game/screens/popups/rewarded_video.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace engine {
class UiElement;
}  // namespace engine

namespace game {

class MenuList;
class PaidLevelPack;
class TitledScreen;
class ValueButton;

/// A locked paid pack: buy all of it, open one level for a video, or play those opened that way.
class LevelUnlockPopup final : public PopupBase, public IFocusGrid {
public:
    /// `level` is the one that a video opens, or 0. Without a pack nothing is for sale.
    LevelUnlockPopup(int level, const PaidLevelPack* pack);

    Event<int> LevelChosen;

    /// 0 when every level has been opened singly.
    static int FindFirstLocked(const PaidLevelPack& pack);

    FocusGrid GetGrid() override;
    UiElement* GetFocusedElement() override;

private:
    void OnShown();
    bool CanOfferVideo() const;
    void Rebuild();
    void OnVideoWatched();

    int level_;
    const PaidLevelPack* pack_;
    std::shared_ptr<TitledScreen> page_;
    std::shared_ptr<MenuList> list_;
    RewardedVideo video_;
    bool videoOffered_ = false;
    Lifetime rowLifetime_;
    Lifetime whileShown_;
};

/// The row that offers a pack. It follows the store's price until the lifetime is cleared.
std::shared_ptr<ValueButton> CreatePackRow(const PaidLevelPack& pack, Lifetime& lifetime);

}  // namespace game
