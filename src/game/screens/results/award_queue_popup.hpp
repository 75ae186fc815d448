#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/lifetime.hpp"
#include "base/subscription.hpp"
#include "engine/animation/key_frame_animation.hpp"
#include "game/prelude.hpp"
#include "game/ui/bases/popup_base.hpp"

namespace game {

struct AchievementDefinition;
class CarCatalogEntry;
class LevelPack;
class MessageDialogBase;
struct RankRecord;

/// Collects what the player has earned and, when shown, slides one dialog for each across the screen.
///
/// With nothing to show it raises Closed from inside `UiHost::Show`. It keeps its lists until ResetLists, and
/// refers to the records it is given, which belong to the profile.
class AwardQueuePopup : public PopupBase {
public:
    explicit AwardQueuePopup(std::string name);

    void AddAchievement(const AchievementDefinition& achievement) { achievements_.push_back(&achievement); }
    void AddRankChange(const RankRecord& from, const RankRecord& to) {
        rankChanges_.emplace_back(&from, &to);
    }
    void AddCar(const CarCatalogEntry& car) { cars_.push_back(&car); }
    void AddPack(const LevelPack& pack) { packs_.push_back(&pack); }
    void AddDialog(std::shared_ptr<MessageDialogBase> dialog) { extraDialogs_.push_back(std::move(dialog)); }
    /// Announces that the races are open, at the next showing only.
    void AddShowcase() { showcase_ = true; }
    void ResetLists();

    /// The dialog on the screen, or null.
    MessageDialogBase* GetCurrent() const { return current_.get(); }

    void Show() override;
    void Hide() override;

private:
    void BuildQueue();
    void DropDialogs();
    void ShowNext();
    void StartSlideIn();
    void SlideInStep(float t);
    void SlideInDone();
    void OnDialogDone(MessageDialogBase& dialog);
    void StartSlideOut();
    void SlideOutStep(float t);
    void SlideOutDone();
    void Slide(const std::shared_ptr<KeyFrameAnimation<float>>& animation, std::function<void(float)> step,
               std::function<void()> completion);

    std::vector<const AchievementDefinition*> achievements_;
    std::vector<std::pair<const RankRecord*, const RankRecord*>> rankChanges_;
    std::vector<const CarCatalogEntry*> cars_;
    std::vector<const LevelPack*> packs_;
    std::vector<std::shared_ptr<MessageDialogBase>> extraDialogs_;
    bool showcase_ = false;
    /// Built when the popup is shown; each waits, hidden, off the right edge.
    std::deque<std::shared_ptr<MessageDialogBase>> queue_;
    std::shared_ptr<MessageDialogBase> current_;
    /// The queued dialogs' Done.
    Lifetime queueHooks_;
    std::shared_ptr<KeyFrameAnimation<float>> slideIn_;
    std::shared_ptr<KeyFrameAnimation<float>> slideOut_;
    /// The current dialog's x once it has slid in.
    float restX_ = 0;
    /// Holds the running slide, and keeps input switched off for as long as it does.
    Lifetime slide_;
    bool sliding_ = false;
};

}  // namespace game
