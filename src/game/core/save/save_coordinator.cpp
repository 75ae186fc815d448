#include "game/core/save/save_coordinator.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/files.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "framework/files/private_store.hpp"
#include "game/core/save/fallback_key_value_reader.hpp"
#include "game/core/save/json_file_store.hpp"
#include "game/core/save/null_key_value_store.hpp"
#include "game/core/save/save_file.hpp"
#include "game/progression/user_save_sync.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileInTheWay = "a save that could not be read in full cannot be kept aside";

bool Exists(const std::string& fileName) {
    std::error_code error;
    return fs::symlink_status(PrivateStore::GetPath(fileName), error).type() != fs::file_type::not_found;
}

/// The names that saves write over; the others are only ever read.
bool IsWrittenTo(const std::string& fileName) {
    return fileName == SaveFile::kMain || fileName == SaveFile::kPrevious;
}

/// At most this many of the values that a load did not keep are named in the log.
constexpr std::size_t kMostNamedInLog = 20;

/// Whether the next save would hold `stored` as the file holds it. The game may add values, never lose one;
/// a number that went through a float is the same if the float is.
bool IsKept(const Json& stored, const Json& written) {
    if (stored.is_number() && written.is_number()) {
        if (stored.is_number_integer() && written.is_number_integer()) return stored == written;
        return static_cast<float>(stored.get<double>()) == static_cast<float>(written.get<double>());
    }
    if (stored.is_object() && written.is_object()) {
        return std::ranges::all_of(stored.items(), [&](const auto& member) {
            const Json* kept = FindMember(written, member.key());
            return kept && IsKept(member.value(), *kept);
        });
    }
    if (stored.is_array() && written.is_array()) {
        if (stored.size() != written.size()) return false;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            if (!IsKept(stored[i], written[i])) return false;
        }
        return true;
    }
    return stored == written;
}

/// The paths of the members of `stored` that `written` does not keep, the innermost that differ.
void ListNotKept(const Json& stored, const Json& written, const std::string& path,
                 std::vector<std::string>& notKept) {
    for (const auto& [key, value] : stored.items()) {
        const std::string inner = path.empty() ? key : path + "/" + key;
        const Json* kept = FindMember(written, key);
        if (kept && value.is_object() && kept->is_object()) {
            ListNotKept(value, *kept, inner, notKept);
        } else if (!kept || !IsKept(value, *kept)) {
            notKept.push_back(inner);
        }
    }
}

/// The highest format version that the save's root or one of its user sections names.
std::int64_t FindNewestVersion(const Json& root) {
    std::int64_t newest = FindInteger(root, "sync.version").value_or(0);
    if (const Json* users = FindMember(root, kUsersSection); users && users->is_object()) {
        for (const auto& [name, section] : users->items()) {
            if (section.is_object())
                newest = std::max(newest, FindInteger(section, "sync.version").value_or(0));
        }
    }
    return newest;
}

/// Copies the file to the first free name of those that damaged files are moved to.
bool CopyAside(const fs::path& path) {
    for (int number = 1;; ++number) {
        const fs::path aside = fs::path(path).concat(fmt::format(".damaged-{}", number));
        std::error_code error;
        if (fs::copy_file(path, aside, fs::copy_options::none, error)) {
            LogWarning("A copy of {} is kept as {}", path.filename().string(), aside.filename().string());
            return true;
        }
        if (error == std::errc::file_exists) continue;
        LogError("Cannot keep a copy of {}: {}", path.string(), error.message());
        fs::remove(aside, error);  // what a full disk left of it
        return false;
    }
}

}  // namespace

SaveCoordinator::SaveCoordinator()
    : sharedWriter_(store_, [this] { OnSharedWrite(); }), userWriter_(store_, [this] { OnUserWrite(); }) {}

bool SaveCoordinator::Save(const PersistList& models, std::string_view reason) {
    if (holds_ > 0) {
        if (!heldSave_) heldSave_ = HeldSave{models, std::string(reason)};
        return false;
    }
    if (const char* refusal = GetRefusal()) {
        LogInfo("Not saving ({}): {}", reason, refusal);
        if (refusal == kFileInTheWay) WriteFailed.Raise();  // to the player, as good as a full disk
        return false;
    }

    LogInfo("Saving: {}", reason);
    store_.Clear();  // a failed Write may have left values behind, and the store inside a section
    sectionState_ = SectionState::Root;
    for (IPersistable* model : models) model->Write(sharedWriter_, userWriter_);
    const bool written = store_.Commit();
    sectionState_ = SectionState::Finished;
    if (written) {
        Saved.Raise();
    } else {
        WriteFailed.Raise();
    }
    return written;
}

void SaveCoordinator::Load(const PersistList& models) {
    loadTried_ = true;
    if (LoadingDisabled) {
        LogInfo("Loading is switched off");
        return;
    }

    LogInfo("Loading the saved game");
    RunLoad([&] {
        const std::unique_ptr<JsonFileStore> primary = OpenPrimary();
        const bool migrated = !primary && MigrateLegacy();
        if (!migrated) {
            const auto secondary = UserSaveSync::Instance->CreateUserReader(primary.get());
            LoadAll(models, primary.get(), secondary.get());
            if (primary && KeepIfAnyDropped(*primary)) KeepIfNotKeptAsItIs(models, *primary);
        }
        if (saveDamage_ != SaveDamage::None && !primary && !migrated)
            saveDamage_ = SaveDamage::NewGameStarted;
        isLoaded_ = true;
    });
}

bool SaveCoordinator::LoadWith(const PersistList& models, IKeyValueReader& secondary) {
    LogInfo("Loading the saved game with another user section");
    const std::unique_ptr<JsonFileStore> primary = OpenPrimary();
    if (!primary) return false;
    RunLoad([&] {
        LoadAll(models, primary.get(), &secondary);
        if (KeepIfAnyDropped(*primary)) KeepIfNotKeptAsItIs(models, *primary);
    });
    return true;
}

void SaveCoordinator::OnSharedWrite() {
    if (sectionState_ != SectionState::User) return;
    sectionState_ = SectionState::Root;
    UserSaveSync::Instance->LeaveUserSection(store_);
}

void SaveCoordinator::OnUserWrite() {
    if (sectionState_ != SectionState::Root) return;
    sectionState_ = SectionState::User;
    UserSaveSync::Instance->EnterUserSection(store_);
}

const char* SaveCoordinator::GetRefusal() const {
    if (!loadTried_) return "nothing has been loaded yet";
    if (SavingDisabled) return "saving is switched off";
    if (loadFailed_) return "the last load stopped half-way";
    if (damagedFileInTheWay_) return kFileInTheWay;
    return nullptr;
}

// While they are read the models are half old and half new, and their change handlers may ask for a save.
void SaveCoordinator::RunLoad(const std::function<void()>& load) {
    const SaveHold hold;
    loadFailed_ = true;
    load();
    loadFailed_ = false;
}

std::unique_ptr<JsonFileStore> SaveCoordinator::OpenPrimary() {
    damagedFileInTheWay_ = false;
    saveDamage_ = SaveDamage::None;
    for (const std::string name : SaveFile::kNames) {
        auto store = std::make_unique<JsonFileStore>(name);
        if (store->Load()) {
            if (saveDamage_ != SaveDamage::None) LogWarning("Loaded the older copy {} instead", name);
            return store;
        }
        if (JsonFileStore::ReadPlainCopy || !Exists(name)) continue;
        saveDamage_ = SaveDamage::OlderCopyLoaded;  // until nothing else can be read either
        if (IsWrittenTo(name)) SetAside(name);
    }
    return nullptr;
}

// What cannot be read today may still be somebody's whole career, so it is never written over.
void SaveCoordinator::SetAside(const std::string& fileName) {
    if (!MoveFileAside(PrivateStore::GetPath(fileName))) damagedFileInTheWay_ = true;
}

// A value that could not be read has its default now, and the next save but one would leave no copy of it.
bool SaveCoordinator::KeepIfAnyDropped(const JsonFileStore& store) {
    const std::vector<std::string>& dropped = store.GetDropped();
    if (dropped.empty()) return true;
    const std::string& name = store.GetFileName();
    LogWarning("{} held {} value(s) that could not be read and now have their defaults: {}", name,
               dropped.size(), fmt::join(dropped, ", "));
    if (JsonFileStore::ReadPlainCopy || !IsWrittenTo(name)) return false;
    if (!CopyAside(PrivateStore::GetPath(name))) damagedFileInTheWay_ = true;
    return false;
}

// What the next save would write is compared with the file just read, before anything has changed: a key
// that a newer version added, its version number or a value that a model changed as it read it would
// otherwise be gone, with no copy left, at the first save.
void SaveCoordinator::KeepIfNotKeptAsItIs(const PersistList& models, const JsonFileStore& store) {
    const std::string& name = store.GetFileName();
    if (JsonFileStore::ReadPlainCopy || !IsWrittenTo(name)) return;
    std::vector<std::string> notKept;
    try {
        ListNotKept(store.GetRoot(), WriteToJson(models), "", notKept);
    } catch (...) {
        notKept = {"everything: " + DescribeFailure(std::current_exception())};
    }
    if (notKept.empty()) return;

    const std::int64_t version = FindNewestVersion(store.GetRoot());
    if (version > kStoreVersion) {
        LogWarning("{} was written by a newer version of the game (format {}; this one writes {})", name,
                   version, kStoreVersion);
    }
    const std::size_t named = std::min(notKept.size(), kMostNamedInLog);
    LogWarning("{} holds {} value(s) that the next save would not keep as they are: {}{}", name,
               notKept.size(),
               fmt::join(notKept.begin(), notKept.begin() + static_cast<std::ptrdiff_t>(named), ", "),
               named < notKept.size() ? ", ..." : "");
    if (!CopyAside(PrivateStore::GetPath(name))) damagedFileInTheWay_ = true;
}

Json SaveCoordinator::WriteToJson(const PersistList& models) {
    store_.Clear();
    sectionState_ = SectionState::Root;
    for (IPersistable* model : models) model->Write(sharedWriter_, userWriter_);
    sectionState_ = SectionState::Finished;
    Json written = store_.GetRoot();
    store_.Clear();
    return written;
}

void SaveCoordinator::LoadAll(const PersistList& models, IKeyValueReader* primary,
                              IKeyValueReader* secondary) {
    std::optional<FallbackKeyValueReader> both;
    IKeyValueReader* reader = primary;
    if (!primary) {
        LogInfo("Starting a new game");
        reader = &NullKeyValueStore::Instance;
    } else if (secondary) {
        reader = &both.emplace(*primary, *secondary);
    } else {
        LogInfo("The save has no section for the user");
    }
    for (IPersistable* model : models) model->Read(*reader);
    reader->Close();
}

SaveHold::SaveHold()
    : coordinator_(SaveCoordinator::Instance), exceptionsAtStart_(std::uncaught_exceptions()) {
    if (coordinator_) ++coordinator_->holds_;
}

SaveHold::~SaveHold() {
    if (!coordinator_) return;
    if (std::uncaught_exceptions() > exceptionsAtStart_) {
        if (--coordinator_->holds_ == 0) coordinator_->heldSave_.reset();
        return;
    }
    try {
        Release();
    } catch (...) {
        LogError("The save failed: {}", DescribeFailure(std::current_exception()));
    }
}

bool SaveHold::Release() {
    SaveCoordinator* const coordinator = std::exchange(coordinator_, nullptr);
    if (!coordinator || --coordinator->holds_ > 0) return false;
    const auto held = std::exchange(coordinator->heldSave_, std::nullopt);
    return held && coordinator->Save(held->models, held->reason);
}

}  // namespace game
