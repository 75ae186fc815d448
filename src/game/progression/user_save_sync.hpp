#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/json.hpp"
#include "framework/game/game_component.hpp"
#include "game/core/save/key_value_reader.hpp"
#include "game/core/save/persistable.hpp"
#include "game/prelude.hpp"

namespace game {

/// Keeps one section of the save for each social user who has played on this computer, and knows whose is
/// live. It is saved and loaded before every other model.
class UserSaveSync final : public GameComponent, public Singleton<UserSaveSync>, public IPersistable {
public:
    /// The user of a game in which nobody is signed in.
    static constexpr std::uint64_t kAnonymous = 0;
    /// The version of saves from before the second currency.
    static constexpr int kOlderVersion = 200;

    explicit UserSaveSync(Game& game);
    ~UserSaveSync() override;

    std::uint64_t GetCurrentUserId() const { return currentUserId_; }
    /// The version that the current user's section had when it was read.
    int GetVersion() const { return version_; }
    std::int64_t GetSyncStamp() const { return syncStamp_; }
    const std::string& GetSyncTag() const { return syncTag_; }
    std::int64_t GetFirstSeenTicks() const { return firstSeenTicks_; }

    // For the save coordinator.
    void EnterUserSection(IKeyValueWriter& writer) const;
    void LeaveUserSection(IKeyValueWriter& writer) const;
    /// The section of `reader` that a load should use; null when there is none.
    std::unique_ptr<IKeyValueReader> CreateUserReader(IKeyValueReader* reader) const;

    /// Makes another user's progress live; a new user starts with a copy of the current progress.
    /// Answers whether that user is the current one now. If the game cannot be saved, nothing changes.
    bool SwitchUser(std::uint64_t userId);

    /// The current user's values as JSON text; empty for any other user.
    std::string ExportUserSave(std::uint64_t userId) const;

    /// Replaces the current user's values with those of an export. False, with nothing changed, for another
    /// user, for something that is not an export, and when the game cannot be saved.
    bool RestoreUserSave(std::uint64_t userId, const Json& save);

    /// Remembers the last exchange with the profile service, and saves.
    void SetSyncInfo(std::int64_t stamp, std::string tag);

    /// Wipes the current user's progress. Settings and purchases belong to the computer and stay.
    void ResetCurrentUser();

    // Alerts for a signed-in player. Each answers whether it was shown.
    static bool ShowUploadedNotice();
    static bool ShowRestoredNotice();

    void Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) override;
    void Read(IKeyValueReader& reader) override;

private:
    bool HasSnapshot(std::uint64_t userId) const;
    void FollowSignedInUser();
    void ReadOwnValues(IKeyValueReader& reader);
    void ReadOtherModels(IKeyValueReader& reader);
    void CaptureSnapshot(std::uint64_t userId);
    void AssignAnonymousToUser(std::uint64_t userId);

    /// Every known user's section by user id. The current user's is stale and is never written.
    std::unique_ptr<Json> snapshots_;
    std::uint64_t currentUserId_ = kAnonymous;
    std::optional<std::uint64_t> pendingUserId_;
    int version_ = kStoreVersion;
    std::string syncTag_;
    std::int64_t syncStamp_ = 0;
    std::int64_t firstSeenTicks_;
};

}  // namespace game
