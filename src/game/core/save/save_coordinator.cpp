#include "game/core/save/save_coordinator.hpp"

#include <exception>
#include <filesystem>
#include <utility>

#include "base/files.hpp"
#include "base/log.hpp"
#include "framework/files/private_store.hpp"
#include "game/core/save/fallback_key_value_reader.hpp"
#include "game/core/save/json_file_store.hpp"
#include "game/core/save/null_key_value_store.hpp"
#include "game/core/save/save_file.hpp"
#include "game/progression/user_save_sync.hpp"

namespace game {

SaveCoordinator::SaveCoordinator()
    : sharedWriter_(store_, [this] { OnSharedWrite(); }), userWriter_(store_, [this] { OnUserWrite(); }) {}

bool SaveCoordinator::Save(const PersistList& models, std::string_view reason) {
    if (holds_ > 0) {
        if (!heldSave_) heldSave_ = HeldSave{models, std::string(reason)};
        return false;
    }
    if (const char* refusal = GetRefusal()) {
        LogInfo("Not saving ({}): {}", reason, refusal);
        return false;
    }

    LogInfo("Saving: {}", reason);
    store_.Clear();  // a failed Write may have left values behind, and the store inside a section
    sectionState_ = SectionState::Root;
    for (IPersistable* model : models) model->Write(sharedWriter_, userWriter_);
    const bool written = store_.Commit();
    sectionState_ = SectionState::Finished;
    if (written) Saved.Raise();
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
        const std::unique_ptr<IKeyValueReader> primary = OpenPrimary();
        if (primary || !MigrateLegacy()) {
            const auto secondary = UserSaveSync::Instance->CreateUserReader(primary.get());
            LoadAll(models, primary.get(), secondary.get());
        }
        isLoaded_ = true;
    });
}

bool SaveCoordinator::LoadWith(const PersistList& models, IKeyValueReader& secondary) {
    LogInfo("Loading the saved game with another user section");
    const std::unique_ptr<IKeyValueReader> primary = OpenPrimary();
    if (!primary) return false;
    RunLoad([&] { LoadAll(models, primary.get(), &secondary); });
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
    if (damagedFileInTheWay_) return "a save that could not be read is in the way";
    return nullptr;
}

// While they are read the models are half old and half new, and their change handlers may ask for a save.
void SaveCoordinator::RunLoad(const std::function<void()>& load) {
    const SaveHold hold;
    loadFailed_ = true;
    load();
    loadFailed_ = false;
}

std::unique_ptr<IKeyValueReader> SaveCoordinator::OpenPrimary() {
    damagedFileInTheWay_ = false;
    for (const std::string name : SaveFile::kNames) {
        auto store = std::make_unique<JsonFileStore>(name);
        if (store->Load()) return store;
        const bool isWrittenTo = name == SaveFile::kMain || name == SaveFile::kPrevious;
        if (isWrittenTo && !JsonFileStore::ReadPlainCopy) SetAside(name);
    }
    return nullptr;
}

// What cannot be read today may still be somebody's whole career, so it is never written over.
void SaveCoordinator::SetAside(const std::string& fileName) {
    const std::filesystem::path path = PrivateStore::GetPath(fileName);
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found) return;
    if (!MoveFileAside(path)) damagedFileInTheWay_ = true;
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
