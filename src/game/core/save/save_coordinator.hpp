#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/event.hpp"
#include "base/singleton.hpp"
#include "game/core/save/json_object_store.hpp"
#include "game/core/save/persistable.hpp"
#include "game/core/save/save_writer_adapter.hpp"

namespace game {

class JsonFileStore;

/// Saves and loads the persisted models as one document: shared values at its root, the signed-in
/// user's in a section of their own. The game reaches it through GameManager::Save and Load.
class SaveCoordinator : public Singleton<SaveCoordinator> {
public:
    /// Development switches.
    static inline bool SavingDisabled = false;
    static inline bool LoadingDisabled = false;

    SaveCoordinator();

    /// What the last load found of a save that could not be read.
    enum class SaveDamage {
        None = 0,
        /// An older copy was read in its place.
        OlderCopyLoaded = 1,
        /// Nothing else could be read, so the game starts anew.
        NewGameStarted = 2,
    };

    /// Raised after every save that reached the disk.
    Event<> Saved;
    /// Raised after every save that could not be written, and for every one refused because a file that
    /// could not be read in full cannot be kept aside.
    Event<> WriteFailed;

    /// True once a load has finished.
    bool IsLoaded() const { return isLoaded_; }
    void SetLoaded(bool loaded) { isLoaded_ = loaded; }
    SaveDamage GetSaveDamage() const { return saveDamage_; }

    /// True only when the state is on disk on return. So it is false when the save was refused
    /// (before the first load, after a failed one), when it failed, and when it was held back by
    /// a SaveHold or a load; a save that was held back is made when that ends.
    bool Save(const PersistList& models, std::string_view reason);

    /// Reads the models from the newest save that can be read, else from the old state file, else
    /// resets them. If a model's Read throws, saving is refused until a later load succeeds.
    /// When a saved value had to be read as its default, or the next save would not keep everything that
    /// the file holds as it is there (keys that this version does not know, a newer version's number, a
    /// value that the game changed as it read it), a copy of the file is kept first and the log says why.
    void Load(const PersistList& models);

    /// Reads shared values from the save file and the rest from `secondary`. Changes nothing and
    /// answers false when no save file can be read.
    bool LoadWith(const PersistList& models, IKeyValueReader& secondary);

    /// Moves the progress of an old state file into the live models. False when there is none.
    static bool MigrateLegacy();

private:
    friend class SaveHold;
    enum class SectionState { Root = 0, User = 1, Finished = 2 };
    struct HeldSave {
        PersistList models;
        std::string reason;
    };

    void OnSharedWrite();
    void OnUserWrite();
    const char* GetRefusal() const;
    void RunLoad(const std::function<void()>& load);
    std::unique_ptr<JsonFileStore> OpenPrimary();
    void SetAside(const std::string& fileName);
    /// True when a copy was kept, or nothing needed one.
    bool KeepIfAnyDropped(const JsonFileStore& store);
    void KeepIfNotKeptAsItIs(const PersistList& models, const JsonFileStore& store);
    Json WriteToJson(const PersistList& models);
    static void LoadAll(const PersistList& models, IKeyValueReader* primary, IKeyValueReader* secondary);

    JsonObjectStore store_;
    SaveWriterAdapter sharedWriter_;
    SaveWriterAdapter userWriter_;
    SectionState sectionState_ = SectionState::Root;
    bool isLoaded_ = false;
    bool loadTried_ = false;
    bool loadFailed_ = false;
    bool damagedFileInTheWay_ = false;  // a save that could not be read in full is not kept safe
    SaveDamage saveDamage_ = SaveDamage::None;
    int holds_ = 0;
    std::optional<HeldSave> heldSave_;
};

/// Holds saves back while it lives, then saves once if any was asked for, so that a price and the
/// goods it bought reach the file together. Holds nest.
///
///     SaveHold hold;
///     Wallet::Instance->SpendSecondary(price);  // would save by itself
///     GrantGoods();
///
/// When an exception ends the scope, the half-made change is not saved.
class SaveHold {
public:
    SaveHold();
    ~SaveHold();
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

    /// Ends the hold early. True when that made a save and it reached the disk.
    bool Release();

private:
    SaveCoordinator* coordinator_;
    int exceptionsAtStart_;
};

}  // namespace game
