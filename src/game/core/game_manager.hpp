#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.hpp"
#include "base/lifetime.hpp"
#include "base/subscription.hpp"
#include "framework/game/game.hpp"
#include "game/core/level/level_data.hpp"
#include "game/core/level/template_table.hpp"
#include "game/core/models/level_progress.hpp"
#include "game/core/models/player_stats.hpp"
#include "game/core/models/purchase_state.hpp"
#include "game/core/models/settings.hpp"
#include "game/core/passive_component.hpp"
#include "game/core/save/save_coordinator.hpp"

namespace game {

/// Why the player may, or may not, ask to be shown the target.
enum class FreeUseState { Unlimited = 0, ThisLevel = 1, Counted = 2, None = 3 };

/// The centre of the game: owns its models, loads levels and templates, and saves everything.
class GameManager final : public PassiveComponent<GameManager>, public IPersistable {
public:
    /// Developer tool: IsRunModeActive answers true everywhere.
    static inline bool ForceRunMode = false;

    explicit GameManager(Game& game);
    ~GameManager() override;

    void Initialize() override;
    void Dispose() override;

    /// Raised after a load, and by anyone who changed what screens show.
    Event<> Changed;
    void RaiseChanged() { Changed.Raise(); }

    Settings& GetSettings() { return settings_; }
    LevelProgress& GetLevelProgress() { return levelProgress_; }
    ObjectTemplateTable& GetObjectTemplates() { return objectTemplates_; }
    SecondaryTemplateTable& GetSecondaryTemplates() { return secondaryTemplates_; }
    LevelData& GetLevelData() { return levelData_; }
    PurchaseState& GetPurchaseState() { return purchaseState_; }
    PlayerStats& GetPlayerStats() { return playerStats_; }

    // Saving.

    /// Every saved model, in the order of saving and loading.
    const PersistList& GetPersistables();
    /// True only when the state is on disk on return; see SaveCoordinator::Save and SaveHold.
    bool Save(std::string_view reason);
    /// The framework game's deactivation and exit handlers: each saves with its own reason.
    void SaveOnDeactivation();
    void SaveOnExit();
    void Load();
    /// Alerts raised while the handle lives wait, and show when it goes: the texts they need may not be
    /// loaded yet. They are translated only when shown.
    Subscription HoldAlerts();
    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

    static constexpr const char* kSaveFailedText =
        "Your progress could not be saved. The disk may be full, or the game may not be allowed to write to "
        "its folder. It will try again at the next save."_text;
    static constexpr const char* kOlderCopyLoadedText =
        "Your saved game was damaged, so an older copy of it was loaded. The damaged file was kept."_text;
    static constexpr const char* kNewGameStartedText =
        "Your saved game was damaged and no copy of it could be read, so a new game begins. The damaged file "
        "was kept."_text;

    // Saved counters.

    int GetTotalScore() const { return totalScore_; }
    /// Stores the total score and reports it to the achievements.
    void SetTotalCounter(int value);
    /// How often the player may still ask to be shown the target.
    int GetFreeUseCount() const { return freeUseCount_; }
    void SetFreeUseCount(int count) { freeUseCount_ = count; }
    /// Tokens that buy lives.
    int GetHintCount() const { return hintCount_; }
    void SetHintCount(int count) { hintCount_ = count; }

    // State of this session.

    /// Where the menu opens when a level scene returns to it.
    bool GetReturnToLevelSelect() const { return returnToLevelSelect_; }
    void SetReturnToLevelSelect(bool value) { returnToLevelSelect_ = value; }
    bool GetReturnToRunMode() const { return returnToRunMode_; }
    void SetReturnToRunMode(bool value) { returnToRunMode_ = value; }
    /// How far the level list was scrolled when a level was chosen from it, for the way back.
    std::optional<float> GetLevelListScroll() const { return levelListScroll_; }
    void SetLevelListScroll(float scroll) { levelListScroll_ = scroll; }
    /// The price of one prize pick.
    int GetSpendCost() const { return spendCost_; }
    void SetSpendCost(int cost) { spendCost_ = cost; }
    /// The extra for one level only; IsExtraUnlocked also counts the bought one.
    bool GetExtraUnlocked() const { return extraUnlocked_; }
    void SetExtraUnlocked(bool value) { extraUnlocked_ = value; }
    /// The level about to start is the day's bonus level.
    bool IsBonusRun() const { return bonusRun_; }
    void SetBonusRun(bool value) { bonusRun_ = value; }
    bool IsMenuHubOpen() const { return menuHubOpen_; }
    void SetMenuHubOpen(bool value) { menuHubOpen_ = value; }

    // Levels and templates. A missing or malformed file throws an error that names it.

    int GetCurrentLevel() const { return currentLevel_; }
    /// A different number also clears the level data.
    void SetCurrentLevel(int level);
    const std::string& GetLevelPath() const { return levelPath_; }
    void SetLevelPath(std::string path) { levelPath_ = std::move(path); }
    void LoadCurrentLevel();
    /// Loads a level that has no number, such as a race, and remembers its path.
    void LoadLevelFile(std::string path);
    void LoadLevel(const std::string& path);
    void ParseLevel(const Json& level);
    void LoadSpriteTemplates();
    void LoadObjectTemplates();

    /// A file under the content root or in the content archive; null when neither has it.
    /// One file is open at a time: hand it to CloseContentFile when done.
    std::istream* OpenContentFile(std::string_view relativePath);
    void CloseContentFile(std::istream* stream);
    /// Opens, reads and closes a content file; nothing when there is none.
    std::optional<std::string> ReadContentFile(std::string_view relativePath);

    // Small services.

    static constexpr int BaseLives = 5;
    int GetStartLives() const { return BaseLives + purchaseState_.GetTier(); }
    /// Whether the last life is never lost.
    bool IsExtraUnlocked() const { return purchaseState_.extraUnlock || extraUnlocked_; }
    FreeUseState GetFreeUseState() const;
    /// Whether the player has come back from races often enough that a break may come first.
    bool CheckStatThreshold() const;
    /// What ranks are measured against: the number of perfect levels.
    int GetProgressTotal() const { return levelProgress_.GetPerfectCount(); }
    /// "12 / 300": perfect levels, and those that the top rank needs.
    static std::string GetProgressText();
    /// "40 / 300": completed levels, and all levels.
    std::string GetCompletionText() const;
    /// Whether a daily reward, an item or a goal is waiting to be claimed.
    static bool HasPendingRewards();
    /// Whether a race is being run, or the developer switch says so.
    static bool IsRunModeActive();
    static std::filesystem::path GetContentPath(std::string_view fileName);
    static std::string FormatInvariant(int value);
    static std::string FormatInvariant(float value);
    /// The first of the game's components that is a `T`; null when it has none.
    template <class T>
    static T* GetService(Game& game) {
        for (const std::unique_ptr<GameComponent>& component : game.GetComponents()) {
            if (auto* service = dynamic_cast<T*>(component.get())) return service;
        }
        return nullptr;
    }
    /// The loading hints, as translation keys.
    const std::vector<std::string>& GetHints() const { return hints_; }
    const std::string& GetRandomHint() const;

private:
    void TellOfSaveFailure();
    void TellOfSaveDamage();
    void ShowAlert(const char* textKey);
    void ShowHeldAlerts();

    SaveCoordinator saveCoordinator_;
    std::string levelPath_;
    Settings settings_;
    LevelProgress levelProgress_;
    ObjectTemplateTable objectTemplates_;
    SecondaryTemplateTable secondaryTemplates_;
    LevelData levelData_;
    PurchaseState purchaseState_;
    PlayerStats playerStats_;
    PersistList persistables_;
    std::unique_ptr<std::istream> contentStream_;
    std::vector<std::string> hints_;
    int currentLevel_ = 0;
    int totalScore_ = 0;
    int freeUseCount_ = 0;
    int hintCount_ = 0;
    int spendCost_;
    bool returnToLevelSelect_ = false;
    bool returnToRunMode_ = false;
    std::optional<float> levelListScroll_;
    bool extraUnlocked_ = false;
    bool bonusRun_ = false;
    bool menuHubOpen_ = false;
    bool saveFailureTold_ = false;  // since the last save that was written
    bool saveDamageTold_ = false;
    int alertHolds_ = 0;
    std::vector<const char*> heldAlerts_;  // the untranslated texts
    Lifetime lifetime_;
};

}  // namespace game
