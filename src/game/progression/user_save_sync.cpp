/*
 * Keeps a JSON section of progress for each social user in one save, with the current user's
 * values live in the models and the other users' waiting in `snapshots_`. On a save, `Write` puts
 * out the waiting sections, while the live values go between `EnterUserSection` and
 * `LeaveUserSection`. On a load, `CreateUserReader` chooses the section to read, and `Read`
 * refills `snapshots_` and settles who is current. Both weigh the signed-in user against the one
 * named in the save, so their cases have to be changed together.
 */
#include "game/progression/user_save_sync.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/calendar.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/core/debug_flags.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/main_game.hpp"
#include "game/core/save/fallback_key_value_reader.hpp"
#include "game/core/save/json_file_store.hpp"
#include "game/core/save/json_object_store.hpp"
#include "game/core/save/key_value_store_adapter.hpp"
#include "game/core/save/null_key_value_store.hpp"
#include "game/services/platform/platform_commands.hpp"
#include "game/services/service_sync.hpp"
#include "game/services/social/social_profile.hpp"

namespace game {
namespace {

// The user and first-seen keys go to the shared part of the save. Version, tag and stamp go into
// the user's section, and the diagnostics key appears only in exports.
constexpr const char* kUserKey = "sync.user";
constexpr const char* kFirstSeenKey = "sync.firstSeen";
constexpr const char* kVersionKey = "sync.version";
constexpr const char* kTagKey = "sync.tag";
constexpr const char* kStampKey = "sync.stamp";
constexpr const char* kDiagnosticsKey = "sync.diagnostics";

std::string SectionName(std::uint64_t userId) {
    return std::to_string(userId);
}

std::uint64_t GetSignedInUser() {
    return static_cast<std::uint64_t>(SocialProfile::Instance->GetUserId());
}

/// The live state of every model, as the two objects that a save would hold.
struct LiveValues {
    // Both stores are constructed before this body runs, so the models write into empty ones. This
    // is a copy: later changes to the models do not show in it.
    LiveValues() {
        for (IPersistable* model : GameManager::Instance->GetPersistables()) model->Write(shared, user);
    }

    JsonObjectStore shared;
    JsonObjectStore user;
};

/// Every save has these, however little has been played.
constexpr const char* kRequiredKeys[] = {"wallet.coins", "wallet.gems", "levels.count"};

bool IsSameKind(const Json& ours, const Json& theirs) {
    // The signed and unsigned integer types of the JSON library both count as integers here, which
    // comparing `type()` would not allow. Where we hold an integer, 5.0 is refused; where we hold
    // a fraction, a plain 5 will do.
    if (ours.is_number_integer()) return theirs.is_number_integer();
    return ours.is_number() ? theirs.is_number() : theirs.type() == ours.type();
}

/// A value of the wrong kind would read as missing, and so wipe what it stands for.
bool IsUserSave(const Json& save) {
    if (!FindInteger(save, kVersionKey)) return false;
    for (const char* key : kRequiredKeys) {
        const auto value = FindInteger(save, key);
        // A number beyond `int`, such as 3000000000, is refused along with a missing one.
        if (!value || !std::in_range<int>(*value)) return false;
    }
    // The live values serve as the pattern for the kinds. A key that the save lacks is accepted
    // here, and so is one that the models do not write.
    const LiveValues live;
    for (const auto& [key, ours] : live.user.GetRoot().items()) {
        const Json* theirs = FindMember(save, key);
        if (theirs && !IsSameKind(ours, *theirs)) return false;
    }
    return true;
}

bool ShowNotice(const char* text) {
    if (!SocialProfile::Instance->IsSessionReady()) return false;
    PlatformCommands::Instance->ShowAlert(Translate(text));
    return true;
}

}  // namespace

UserSaveSync::UserSaveSync(Game& game)
    : GameComponent(game),
      snapshots_(std::make_unique<Json>(Json::object())),
      firstSeenTicks_(Calendar::Now().GetTicks()) {
    SetEnabled(false);
}

// Defined here, where the full JSON type is included, because `unique_ptr` needs it to delete
// `snapshots_`.
UserSaveSync::~UserSaveSync() = default;

// Opens two levels, so user 42 writes under `kUsersSection` and then "42". `LeaveUserSection` has
// to follow, to close both.
void UserSaveSync::EnterUserSection(IKeyValueWriter& writer) const {
    writer.EnterSection(kUsersSection);
    writer.EnterSection(SectionName(currentUserId_));
}

void UserSaveSync::LeaveUserSection(IKeyValueWriter& writer) const {
    writer.ExitSection();
    writer.ExitSection();
}

std::unique_ptr<IKeyValueReader> UserSaveSync::CreateUserReader(IKeyValueReader* reader) const {
    std::uint64_t stored = kAnonymous;
    if (!reader || !reader->TryGetUInt64(kUserKey, stored, kAnonymous)) return nullptr;
    Json sections;
    if (!reader->TryGetObject(kUsersSection, sections, Json())) {
        LogWarning("The save has no user sections");
        return nullptr;
    }

    const std::uint64_t signedIn = GetSignedInUser();
    // A signed-in user with a section gets it, whoever saved last. Otherwise the section named in
    // the save is used if nobody is signed in, or if it is the anonymous one, which a new user
    // takes over. With 7 in the save and 9 signed in without a section, the answer is null, so 9
    // does not read 7's progress.
    const Json* own = FindMember(sections, SectionName(signedIn));
    if (signedIn != kAnonymous && own && own->is_object())
        return std::make_unique<KeyValueStoreAdapter>(*reader, signedIn);
    if (signedIn == kAnonymous || stored == kAnonymous)
        return std::make_unique<KeyValueStoreAdapter>(*reader, stored);
    return nullptr;
}

void UserSaveSync::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) {
    // During a switch from 7 to 9 this names 9, while `currentUserId_` is still 7 and the live
    // values still go into 7's section.
    sharedWriter.SetUInt64(kUserKey, pendingUserId_.value_or(currentUserId_));
    sharedWriter.EnterSection(kUsersSection);
    for (const auto& [name, section] : snapshots_->items()) {
        // The current user's snapshot is stale, and the live models write that section themselves.
        if (name != SectionName(currentUserId_)) sharedWriter.SetObject(name, section);
    }
    sharedWriter.ExitSection();

    userWriter.SetInt32(kVersionKey, kStoreVersion);
    userWriter.SetString(kTagKey, syncTag_);
    userWriter.SetInt64(kStampKey, syncStamp_);
    sharedWriter.SetInt64(kFirstSeenKey, firstSeenTicks_);
}

void UserSaveSync::Read(IKeyValueReader& reader) {
    *snapshots_ = Json::object();
    if (!reader.TryGetUInt64(kUserKey, currentUserId_, kAnonymous)) {
        // Saved before there were users: all of it is the anonymous player's, until someone signs in.
        CaptureSnapshot(kAnonymous);
        ReadOwnValues(reader);
        return;
    }
    Json sections;
    if (reader.TryGetObject(kUsersSection, sections, Json())) {
        for (auto& [name, section] : sections.items()) {
            if (section.is_object()) (*snapshots_)[name] = std::move(section);
        }
    }
    // With no usable section, the live state is filed as anonymous. Because `snapshots_` is empty,
    // `CaptureSnapshot` also makes the anonymous player current.
    if (snapshots_->empty()) CaptureSnapshot(kAnonymous);
    FollowSignedInUser();
    // Has to come after any `CaptureSnapshot`, which reads the live values back and so sets
    // `version_` to `kStoreVersion`. The version of the loaded section would be lost.
    ReadOwnValues(reader);
}

void UserSaveSync::FollowSignedInUser() {
    const std::uint64_t signedIn = GetSignedInUser();
    if (signedIn == kAnonymous || signedIn == currentUserId_) return;
    // Anonymous progress passes to a user who has no section yet. If the user has one, that
    // becomes current and the anonymous section stays beside it.
    if (currentUserId_ == kAnonymous && !HasSnapshot(signedIn)) {
        AssignAnonymousToUser(signedIn);
        return;
    }
    LogInfo("The save was left by user {}, and user {} is signed in", currentUserId_, signedIn);
    if (!HasSnapshot(signedIn)) CaptureSnapshot(signedIn);
    currentUserId_ = signedIn;
}

void UserSaveSync::ReadOwnValues(IKeyValueReader& reader) {
    reader.TryGetInt64(kFirstSeenKey, firstSeenTicks_, Calendar::Now().GetTicks());
    reader.TryGetInt32(kVersionKey, version_, kStoreVersion);
    reader.TryGetString(kTagKey, syncTag_, "");
    reader.TryGetInt64(kStampKey, syncStamp_, 0);
}

void UserSaveSync::ReadOtherModels(IKeyValueReader& reader) {
    for (IPersistable* model : GameManager::Instance->GetPersistables()) {
        // `Read` empties `snapshots_` and can call `CaptureSnapshot`, which leads back here.
        // Leaving this component out prevents that loop, and `ReadOwnValues` fetches its simple
        // fields instead.
        if (model != this) model->Read(reader);
    }
    ReadOwnValues(reader);
}

bool UserSaveSync::HasSnapshot(std::uint64_t userId) const {
    return snapshots_->contains(SectionName(userId));
}

void UserSaveSync::CaptureSnapshot(std::uint64_t userId) {
    // The first section to be filed decides who is current.
    if (snapshots_->empty()) currentUserId_ = userId;
    const LiveValues live;
    JsonFileStore shared;
    JsonFileStore user;
    shared.SetRoot(live.shared.GetRoot());
    user.SetRoot(live.user.GetRoot());
    FallbackKeyValueReader both(shared, user);
    ReadOtherModels(both);

    // The copy has never been to the server. With our stamp it could pass for newer than that user's own
    // cloud save, and be uploaded over it.
    Json section = live.user.GetRoot();
    section[kStampKey] = 0;
    section[kTagKey] = "";
    (*snapshots_)[SectionName(userId)] = std::move(section);
}

// Moves the section instead of copying it: "0" is erased and its content reappears under the new
// id. The live models stay as they are, since they already hold this progress.
void UserSaveSync::AssignAnonymousToUser(std::uint64_t userId) {
    LogInfo("The progress made without an account now belongs to user {}", userId);
    Json section = snapshots_->value(SectionName(kAnonymous), Json::object());
    snapshots_->erase(SectionName(kAnonymous));
    (*snapshots_)[SectionName(userId)] = std::move(section);
    currentUserId_ = userId;
}

bool UserSaveSync::SwitchUser(std::uint64_t userId) {
    if (!SaveCoordinator::Instance->IsLoaded()) return false;
    if (userId == currentUserId_) return true;
    // After a migration nothing has been read, so there is not even an anonymous section.
    const bool onlyAnonymous =
        currentUserId_ == kAnonymous && snapshots_->size() == (HasSnapshot(kAnonymous) ? 1 : 0);
    // On a first sign-in only the owner's id changes, so the models need no reload.
    if (onlyAnonymous) {
        AssignAnonymousToUser(userId);
        return true;
    }

    // Remembered so that a failed save can take the fresh copy out again, while a section that
    // existed before is kept.
    const bool isNew = !HasSnapshot(userId);
    if (isNew) {
        LogInfo("User {} starts with a copy of the current progress", userId);
        CaptureSnapshot(userId);
    }
    pendingUserId_ = userId;
    const bool saved = GameManager::Instance->Save("switching user");
    pendingUserId_.reset();
    if (!saved) {
        LogError("The game could not be saved, so user {} stays", currentUserId_);
        if (isNew) snapshots_->erase(SectionName(userId));
        return false;
    }

    currentUserId_ = userId;
    // `Load` reads the user id from the save and then follows whoever is signed in, so it can end
    // on someone other than `userId`. The last line therefore compares again.
    GameManager::Instance->Load();
    MainGame::Instance->RequestMenuReload();
    ServiceSync::ReportPlayerState();
    return currentUserId_ == userId;
}

std::string UserSaveSync::ExportUserSave(std::uint64_t userId) const {
    if (userId != currentUserId_ || !HasSnapshot(userId)) return {};
    LiveValues live;
    if (DebugFlags::DiagnosticsSwitch) live.user.SetInt32(kDiagnosticsKey, 1);
    return DumpJson(live.user.GetRoot(), DebugFlags::DiagnosticsSwitch ? 2 : -1);
}

bool UserSaveSync::RestoreUserSave(std::uint64_t userId, const Json& save) {
    if (userId != currentUserId_) return false;
    if (!IsUserSave(save)) {
        LogWarning("The save to restore is damaged, and was refused");
        return false;
    }
    GameManager& manager = *GameManager::Instance;
    // Saved first, so that `Load` in the handler below can bring these values back if reading
    // fails after some models have already changed.
    if (!manager.Save("before restoring")) return false;

    JsonFileStore restored;
    restored.SetRoot(save);
    try {
        if (!SaveCoordinator::Instance->LoadWith(manager.GetPersistables(), restored)) return false;
    } catch (const std::exception& error) {
        LogError("The save to restore cannot be read: {}", error.what());
        manager.Load();
        return false;
    }
    manager.RaiseChanged();
    MainGame::Instance->RequestMenuReload();
    return true;
}

void UserSaveSync::SetSyncInfo(std::int64_t stamp, std::string tag) {
    // Both fields are set before the save, which writes them through `Write`.
    syncStamp_ = stamp;
    syncTag_ = std::move(tag);
    GameManager::Instance->Save("synchronised");
}

void UserSaveSync::ResetCurrentUser() {
    // Taken before the wipe. Reading from the shared values alone makes every user value fall back
    // to its default: the wallet's coins become 0, while its offer state is kept.
    const LiveValues live;
    JsonFileStore sharedOnly;
    sharedOnly.SetRoot(live.shared.GetRoot());
    ReadOtherModels(sharedOnly);

    // If no other user has a section, the save starts over as anonymous. Otherwise the current
    // user keeps the id and gets a fresh section.
    if (snapshots_->size() <= 1) {
        *snapshots_ = Json::object();
        currentUserId_ = kAnonymous;
    }
    CaptureSnapshot(currentUserId_);
    GameManager::Instance->RaiseChanged();
}

bool UserSaveSync::ShowUploadedNotice() {
    return ShowNotice("Your progress is saved to your account."_text);
}

bool UserSaveSync::ShowRestoredNotice() {
    return ShowNotice("Your progress was loaded from your account."_text);
}

}  // namespace game
