// How the career's levels take lives, and how the player gets lives and hints back.

#include <algorithm>
#include <utility>

#include "base/content_names.hpp"
#include "engine/audio/audio_manager.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/text/localization_manager.hpp"
#include "engine/ui/element_group.hpp"
#include "engine/ui/ui_host.hpp"
#include "game/core/audio/sound_names.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/pacing/pacing_service.hpp"
#include "game/entities/controls/drive_input.hpp"
#include "game/entities/vehicle/car_controller.hpp"
#include "game/level/career/camera_director.hpp"
#include "game/level/career/level_scene_popups.hpp"
#include "game/level/run/level_play_state.hpp"
#include "game/physics/traffic/traffic_manager.hpp"
#include "game/progression/goals/goal_manager.hpp"
#include "game/progression/profile_root.hpp"
#include "game/screens/level/in_level_panel.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/services/platform/platform_feature_service.hpp"
#include "game/services/store/store_manager.hpp"

namespace game {
namespace {

/// What the out-of-lives popup sells, and as many tokens buy.
constexpr int kLivesInPack = 3;

}  // namespace

// Called once per load, so these handlers outlive a single run. The store and the pacing service
// can report when no run exists, which is why `OnPurchaseCompleted` and `GiveLifeOnReturn` ask
// `HasRun` first.
void LevelScene::WireLifePopups() {
    Popups& popups = *popups_;
    lifetime_ += popups.crash->Finished.Subscribe([this] { OnOverlayDone(); });
    lifetime_ += levelPanel_->MoreLivesRequested.Subscribe([this] { UseOneToken(); });
    lifetime_ += popups.outOfLives->ItemButtonPressed.Subscribe(
        [this] { UseLifeTokens(popups_->threeLivesOffer, kLivesInPack); });
    lifetime_ += popups.outOfLives->ImageButtonPressed.Subscribe([this] { Buy(ProductId::kLastLife); });
    lifetime_ += popups.tokensSpent->Closed.Subscribe([this] { OnObjectInfoClosed(); });
    for (const auto& offer : {popups.oneLifeOffer, popups.threeLivesOffer}) {
        // The product id is copied into the handler, so it does not depend on the loop's `offer`.
        lifetime_ += offer->BuyPressed.Subscribe([this, id = offer->GetProductId()] { Buy(id); });
        lifetime_ += offer->Dismissed.Subscribe([this] { Resume(); });
    }
    lifetime_ += popups.extraOffer->BuyPressed.Subscribe([this] { Buy(ProductId::kLastLife); });
    lifetime_ += popups.extraOffer->Dismissed.Subscribe([this] { Resume(); });

    lifetime_ += driveInput_->ActionRequested.Subscribe([this] { UseCounter(); });
    lifetime_ += popups.gate.Finished.Subscribe([this](bool success) { OnCounterPromptDone(success); });
    lifetime_ += popups.gate.BuyRequested.Subscribe([this] { Buy(ProductId::kFreeUses); });

    lifetime_ += StoreManager::Instance->Purchased.Subscribe([this](int id) { OnPurchaseCompleted(id); });
    lifetime_ += StoreManager::Instance->PurchaseFailed.Subscribe(
        [this](StoreError error) { OnPurchaseFailed(error); });
    lifetime_ += PacingService::Instance->Notice.Subscribe([this] { GiveLifeOnReturn(); });
}

bool LevelScene::LoseLife() {
    AudioManager::Instance->Play(SoundNames::kLifeLost);
    GameManager& manager = *GameManager::Instance;
    const int livesNeverLost = manager.IsExtraUnlocked() ? 1 : 0;
    // With the extra unlocked the last life stays: at 1 life, 1 <= 1 returns false and the run
    // goes on. Without it, 1 <= 0 fails, the count drops to 0 and the run is lost below.
    if (GetLives() <= livesNeverLost) return false;

    SetLives(GetLives() - 1);
    // The comparison comes first, so the pending mark is used up only when the hint is really
    // shown.
    if (GetLives() < GameManager::BaseLives && std::exchange(manager.GetSettings().crashHintPending, false))
        ShowLifeHint();
    if (GetLives() == 0) playState_->Fail();
    PlatformFeatureService::Instance->Vibrate();
    return true;
}

void LevelScene::OnIncident(IncidentKind kind) {
    // Only what costs one of the first five lives costs money.
    if (!LoseLife() || GetLives() >= GameManager::BaseLives) incidents_.Decrement(kind);
    // A bump marks the car as hit while lives remain, and other kinds clear the mark. A red light
    // touches nothing, so the mark stays as it was.
    if (kind != IncidentKind::RedLight)
        playState_->GetCurrentCar()->SetHit(kind == IncidentKind::Bump && GetLives() > 0);
}

void LevelScene::OnCrash(Entity& trafficCar) {
    // The event passes only a reference; shared ownership keeps the car alive until the overlay
    // has ended.
    pendingTrafficCar_ = trafficCar.shared_from_this();
    ShowCrashOverlay();
    // A hint has taken the overlay's place.
    if (!popups_->crash->GetParent()) RemovePendingTrafficCar();
}

void LevelScene::ShowCrashOverlay() {
    LevelOverlayScreen& overlay = *popups_->crash;
    // A crash that costs the last life can ask for the overlay twice, once through the lost state
    // and once through `OnCrash`. The second request finds it already up and returns.
    if (playState_->IsPaused() || overlay.GetParent()) return;
    AudioManager::Instance->Play(SoundNames::kCrashOverlay);
    driveInput_->SetEnabled(false);
    overlay.SetParent(root_);
    overlay.Show();
    Pause();
    overlay.Play();
}

void LevelScene::HideCrashOverlay() {
    LevelOverlayScreen& overlay = *popups_->crash;
    if (!overlay.GetParent()) return;
    overlay.DisposeContent();
    overlay.Hide();
    overlay.SetParent(nullptr);
}

void LevelScene::OnOverlayDone() {
    driveInput_->SetEnabled(true);
    // A level's own rule can fail the run with lives left; that leads back to its checkpoint.
    if (needsLives_ && GetLives() > 0 && playState_->RestoreCheckpoint()) needsLives_ = false;
    // Must come before the removal, which empties `pendingTrafficCar_`. The car stays marked as
    // hit only if a traffic car was involved.
    playState_->GetCurrentCar()->SetHit(pendingTrafficCar_ != nullptr);
    RemovePendingTrafficCar();
    HideCrashOverlay();
    Resume();
}

void LevelScene::RemovePendingTrafficCar() {
    // The exchange empties the field first, so a second call, or one without a crash, removes
    // nothing.
    if (const EntityPtr car = std::exchange(pendingTrafficCar_, nullptr))
        playState_->GetTraffic()->MarkForRemoval(car);
}

void LevelScene::AddLives(int count) {
    if (count <= 0) return;
    // Cleared before the cap is applied, so a lost run may go on even if no life fits.
    needsLives_ = false;
    // With 5 lives at the start and 4 left, a pack of 3 adds 1. Only that one takes an incident
    // back.
    const int added = std::min(count, GameManager::Instance->GetStartLives() - GetLives());
    if (added <= 0) return;
    SetLives(GetLives() + added);
    for (int i = 0; i < added; ++i) incidents_.RemoveRandom();
}

// The car may still touch what it has hit.
void LevelScene::ProtectCar() {
    if (CarController* car = playState_->GetCurrentCar()) car->SetHit(false);
}

// `counted` tells a purchase from a life paid with a token. The caller resumes play, unlike with
// `GiveThreeLives`. The goals are told of 1 life even when the cap let none in.
void LevelScene::GiveOneLife(bool counted) {
    AddLives(1);
    ProfileRoot::Goals().ReportAmount(1);
    if (counted) {
        OneLifeItem& item = StoreManager::Instance->GetOneLifeItem();
        item.SetPurchaseCount(item.GetPurchaseCount() + 1);
    }
    ProtectCar();
}

void LevelScene::GiveThreeLives() {
    AddLives(kLivesInPack);
    ProfileRoot::Goals().ReportAmount(kLivesInPack);
    ProtectCar();
    Resume();
}

void LevelScene::GiveLifeOnReturn() {
    if (!HasRun()) return;
    AddLives(1);
    ProtectCar();
    // The life is given either way, but only a popup that was asking for one is closed. A pause
    // menu, for example, stays open.
    if (!root_->IsStacked(popups_->outOfLives) && !root_->IsStacked(popups_->oneLifeOffer)) return;
    // If another scene has the screen, closing waits for `OnActivated`.
    closeTopOnActivate_ = !IsActive();
    if (IsActive()) Resume();
}

void LevelScene::UseLifeTokens(const std::shared_ptr<ProductOfferScreen>& fallback, int count) {
    GameManager& manager = *GameManager::Instance;
    if (manager.GetHintCount() < count) return SwitchTo(fallback);
    // The tokens are taken now, but the lives come only when the notice closes; its target carries
    // the amount until then. With 4 tokens and a count of 3, 1 is left and `OnObjectInfoClosed`
    // sees 3 and gives the pack. With 2 tokens the offer opens instead.
    manager.SetHintCount(manager.GetHintCount() - count);
    popups_->tokensSpent->SetTarget(count);
    SwitchTo(popups_->tokensSpent);
}

void LevelScene::UseOneToken() {
    if (!playState_->IsPaused()) UseLifeTokens(popups_->oneLifeOffer, 1);
}

void LevelScene::OnObjectInfoClosed() {
    if (popups_->tokensSpent->GetTarget() == kLivesInPack) return GiveThreeLives();
    GiveOneLife(false);
    Resume();
}

void LevelScene::UseCounter() {
    // The coin is looked for before the gate opens, so no use is asked for when there is nothing
    // to show.
    if (playState_->IsPaused() || director_->IsBusy() || !director_->FindTarget()) return;
    Pause();
    popups_->gate.Request();
}

void LevelScene::OnCounterPromptDone(bool success) {
    // Comes first because `ShowTarget` pauses again for its own visit and resumes at the end of
    // it.
    Resume();
    if (success) ShowTarget();
}

void LevelScene::Buy(int productId) {
    ClosePopups();
    // Set before the store is called, so an answer that arrives during the call already finds it.
    purchasePending_ = true;
    if (productId == ProductId::kLastLife) return StoreManager::Instance->PurchaseItem(productId);
    StoreManager::Instance->BuyWithCoins(productId);
}

// A coin pack changes nothing here: the store goes on to the item that the coins were short for.
void LevelScene::OnPurchaseCompleted(int productId) {
    if (!HasRun()) return;
    switch (productId) {
        case ProductId::kLastLife: {
            // One that the store delivers late must not close a menu that the player has open.
            const bool awaited =
                std::exchange(purchasePending_, false) || root_->IsStacked(popups_->outOfLives);
            // Adds a life only to a lost run.
            if (needsLives_) AddLives(1);
            if (awaited) Resume();
            break;
        }
        case ProductId::kOneLife:
            purchasePending_ = false;
            GiveOneLife(true);
            return Resume();
        case ProductId::kThreeLives: purchasePending_ = false; return GiveThreeLives();
        case ProductId::kFreeUses:
            // Only a purchase still being waited for moves the camera; one that arrives later
            // leaves play alone.
            if (std::exchange(purchasePending_, false)) OnCounterPromptDone(true);
            break;
        default: break;
    }
}

void LevelScene::OnPurchaseFailed(StoreError error) {
    if (DeservesAlert(error))
        PlatformCommands::Instance->ShowAlert(
            Translate("The purchase did not go through. Please try again later."_text));
    // Resumes whether or not an alert was shown, but only if a purchase was pending, so a stray
    // failure closes no open menu.
    if (std::exchange(purchasePending_, false)) Resume();
}

}  // namespace game
