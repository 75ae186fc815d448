/*
 * Runs the game's saving and loading against real files in the data folder and checks what a later
 * load brings back. SaveState puts one number into two models and saves, and LoadedState reads
 * both back, so most tests come down to which mark survives. Between the two, a test breaks
 * something: it kills the process, limits the file size, takes away write access, damages the
 * bytes or edits the JSON inside. The main save, the previous one and the numbered damaged copies
 * share one folder, so the order of saves decides which file holds which mark.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "base/random_source.hpp"
#include "engine/content/content_format.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/text/localization_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/save/json_file_store.hpp"
#include "game/core/save/save_file.hpp"
#include "game/progression/levels/level_catalog.hpp"
#include "game/progression/profile_root.hpp"
#include "game/progression/wallet.hpp"
#include "game/screens/scenes/start_scene.hpp"
#include "support/game/game_fixture.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// The helpers are static so that lambdas without captures, such as those given to ReadOnly and
// Hook, can call them.
class Saving : public support::GameFixture {
protected:
    static fs::path Path(const char* name) { return DataFolder::Get() / name; }
    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        // A failed ASSERT returns from this helper alone; the test that called it goes on, though
        // it is marked as failed.
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
    }
    static GameManager& Manager() { return *GameManager::Instance; }

    /// Marks the first and the last of the user's models, so that half a save would show.
    static bool SaveState(int mark) {
        Manager().SetHintCount(mark);
        Manager().GetPlayerStats().itemsUsed = mark;
        return Manager().Save("a test");
    }
    // Both models have to agree, so a save or load that reached just one of them fails here,
    // whatever the caller expects of the returned mark.
    static int LoadedState() {
        EXPECT_EQ(Manager().GetHintCount(), Manager().GetPlayerStats().itemsUsed);
        return Manager().GetHintCount();
    }
    /// Runs the action as a user that may not write to the data folder.
    static void ReadOnly(const std::function<void()>& action) {
        constexpr uid_t kNobody = 65534;
        const bool root = geteuid() == 0;  // whom permissions do not stop
        // The other user owns the folder and its files meanwhile, since they are readable by their owner
        // alone.
        if (root) GiveDataFolderTo(kNobody);
        // Leaves reading and entering allowed but takes away writing, so a save cannot create or
        // rename files in the folder.
        fs::permissions(DataFolder::Get(), fs::perms(0555));
        // Changes the effective user alone, which is why root can be taken back below. For an
        // ordinary user the condition is already true and nothing is switched.
        ASSERT_TRUE(!root || seteuid(kNobody) == 0);
        action();
        // Root has to be back before the lines below, as giving files to another owner needs its
        // rights.
        ASSERT_TRUE(!root || seteuid(0) == 0);
        fs::permissions(DataFolder::Get(), fs::perms(0755));
        if (root) GiveDataFolderTo(0);
    }
    static void GiveDataFolderTo(uid_t user) {
        // The recursive walk below does not visit the folder itself, so it is changed here. A
        // group of -1 leaves the group as it is, and lchown changes a link rather than its target.
        ASSERT_EQ(lchown(DataFolder::Get().c_str(), user, static_cast<gid_t>(-1)), 0);
        for (const auto& entry : fs::recursive_directory_iterator(DataFolder::Get()))
            ASSERT_EQ(lchown(entry.path().c_str(), user, static_cast<gid_t>(-1)), 0) << entry.path();
    }
    /// Lets the action change the JSON of the main save file.
    static void EditSave(const std::function<void(Json&)>& edit) {
        // Needs a save that exists and decodes: either value() throws on an empty result, which
        // fails the test.
        std::optional<Json> root =
            ParseJson(SaveFile::Decode(ReadFile(Path(SaveFile::kMain)).value()).value());
        ASSERT_TRUE(root);
        edit(*root);
        // Encoding again makes the edited text an intact save, so a test meets the changed content
        // and not a damaged file.
        WriteBytes(Path(SaveFile::kMain), SaveFile::Encode(DumpJson(*root)));
    }
    /// Sets every member `key` in the tree.
    static void Replace(Json& tree, const std::string& key, const Json& value) {
        // Ends the recursion at plain values and at arrays, whose elements are not searched. A key
        // such as "wallet.coins" is one member name with a dot in it, not a path, and a key that
        // is nowhere in the tree changes nothing.
        if (!tree.is_object()) return;
        for (auto& [name, member] : tree.items()) {
            if (name == key) {
                member = value;
            } else {
                Replace(member, key, value);
            }
        }
    }
    // Copies are numbered from 1 in the order in which they are kept, so the tests count along to
    // know the next name.
    static std::string Damaged(int number) { return "save.dat.damaged-" + std::to_string(number); }
};

/// A model that runs a function where others would read or write.
struct Hook final : IPersistable {
    explicit Hook(std::function<void()> action) : action(std::move(action)) {}
    void Write(IKeyValueWriter&, IKeyValueWriter& userWriter) override {
        // Gives the hook a key of its own before the action runs, so an action that throws does so
        // in the middle of writing.
        userWriter.SetInt32("hook", 1);
        action();
    }
    void Read(IKeyValueReader&) override { action(); }
    std::function<void()> action;
};

TEST_F(Saving, EveryModelComesBackAndNoKeyIsWrittenTwice) {
    Start();
    Manager().GetSettings().controlScheme = ControlScheme::Slider;
    Manager().GetSettings().displayMode = 13;
    Manager().GetSettings().promptEnabled = false;
    Manager().GetLevelProgress().AddRecord({4, 3, false});
    // The tier and the unlock are not read back as fields below; the start lives and the free-use
    // state are checked in their place.
    Manager().GetPurchaseState().SetTier(2);
    Manager().GetPurchaseState().unlock3 = true;
    Manager().GetPlayerStats().lastText = "WL";
    // No save is asked for here, so the changes have to reach the file through the restart itself.
    Restart();

    EXPECT_EQ(Manager().GetSettings().controlScheme, ControlScheme::Slider);
    EXPECT_EQ(Manager().GetSettings().displayMode, 13);
    EXPECT_FALSE(Manager().GetSettings().promptEnabled);
    EXPECT_EQ(Manager().GetLevelProgress().GetRecord(4)->GetGrade(), 3);
    EXPECT_EQ(Manager().GetStartLives(), 7);
    EXPECT_EQ(Manager().GetFreeUseState(), FreeUseState::Unlimited);
    EXPECT_EQ(Manager().GetPlayerStats().lastText, "WL");
    EXPECT_FALSE(Logged("written twice"));
    EXPECT_FALSE(Logged("The save has no"));
}

TEST_F(Saving, AProcessKilledWhileSavingLeavesTheOldOrTheNewState) {
    Start();
    ASSERT_TRUE(SaveState(0));
    RandomSource random(5);
    // Each round goes on from the state that the last one left on disk, so the marks grow from
    // round to round.
    for (int round = 0; round < 200; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        int confirmed = LoadedState();
        // The child gets a copy of the loaded game and saves into the same folder, while the
        // parent touches no file until the child is gone.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A mark goes into the pipe after its save has returned true, so every mark read by
            // the parent stands for a finished save. From a loaded 7 the child saves 8, reports 8,
            // saves 9 and so on.
            for (int mark = confirmed + 1; SaveState(mark) && write(channel[1], &mark, sizeof mark) > 0;)
                ++mark;
            // Reached when a save or a report fails. Leaving with _exit keeps the child from
            // running the parent's remaining tests and exit handlers.
            _exit(1);
        }
        // The parent's copy of the writing end has to go, or the reading loop below would wait for
        // ever instead of seeing the end of the pipe.
        close(channel[1]);
        // After its first save, so that the kill falls among saves however busy the machine is.
        ASSERT_GT(read(channel[0], &confirmed, sizeof confirmed), 0);
        // A pause of up to about five milliseconds moves the kill to a different point of a save
        // in each round.
        usleep(static_cast<useconds_t>(random.Next(5000)));
        kill(child, SIGKILL);
        // Once the child has been waited for, it can no longer write while the parent loads.
        waitpid(child, nullptr, 0);
        // What the child wrote before it died is still in the pipe; reading to the end leaves the
        // last reported mark in `confirmed`.
        while (read(channel[0], &confirmed, sizeof confirmed) > 0) {
        }
        close(channel[0]);

        Manager().Load();
        // With 9 as the last report, 9 or 10 may load: the save of 10 may have been finished
        // without its report. An 8 would be a lost save, and a mix of two marks fails in
        // LoadedState.
        ASSERT_GE(LoadedState(), confirmed) << round;
        ASSERT_LE(LoadedState(), confirmed + 1) << round;
    }
    EXPECT_FALSE(Logged("damaged"));
}

TEST_F(Saving, AFullDiskLeavesTheOldSaveWhole) {
    Start();
    ASSERT_TRUE(SaveState(1));
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Stands in for a full disk, as no file may grow past 100 bytes. The hard limit stays as it
    // was, so that the soft one can be raised again.
    const rlimit tiny{100, usual.rlim_max};
    // Writing past the limit raises this signal, which ends the process by default. Ignored, it
    // lets the write fail with an error that the game can handle.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool saved = SaveState(2);
    // Put back before anything is checked, since the limit holds for the whole process and the
    // next Start may write too.
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(Logged("Cannot write"));
    Start();
    EXPECT_EQ(LoadedState(), 1);
}

TEST_F(Saving, AReadOnlyFolderIsNeverWrittenAndADamagedSaveInItBlocksSaving) {
    Start();
    ASSERT_TRUE(SaveState(1));
    ReadOnly([] { EXPECT_FALSE(SaveState(2)); });
    EXPECT_TRUE(Logged("Cannot write"));
    // The refused save left 2 in memory, so reading 1 afterwards shows that the file was loaded
    // and had not changed.
    Manager().Load();
    EXPECT_EQ(LoadedState(), 1);

    WriteBytes(Path(SaveFile::kMain), "damaged");
    // The damaged file cannot be moved or copied aside in a read-only folder.
    ReadOnly([] { Manager().Load(); });
    // The folder can be written again by now; what still blocks the save is that the damaged file
    // has no copy, and writing would destroy it.
    EXPECT_FALSE(SaveState(3));
    EXPECT_EQ(ReadFile(Path(SaveFile::kMain)), "damaged");
}

TEST_F(Saving, ADamagedSaveIsKeptAsideAndThePreviousOneLoads) {
    Start();
    ASSERT_TRUE(SaveState(1));
    const std::string good = ReadFile(Path(SaveFile::kMain)).value();
    std::string flipped = good;
    flipped[good.size() / 2] ^= 1;
    // Every pass keeps one more copy, so the four kinds of damage end up as copies 1 to 4: an
    // empty file, one that lacks its last byte, one with a flipped bit, and an intact one whose
    // JSON is an array.
    int number = 0;
    for (const std::string& damaged :
         {std::string(), good.substr(0, good.size() - 1), flipped, SaveFile::Encode("[1]")}) {
        WriteBytes(Path(SaveFile::kPrevious), good);
        WriteBytes(Path(SaveFile::kMain), damaged);
        Start();
        EXPECT_EQ(LoadedState(), 1);
        EXPECT_TRUE(SaveState(2));
        EXPECT_EQ(ReadFile(DataFolder::Get() / ("save.dat.damaged-" + std::to_string(++number))), damaged);
        // An ordinary save makes the old main file the previous one. Here that would have put the
        // damaged bytes over the one good copy.
        EXPECT_EQ(ReadFile(Path(SaveFile::kPrevious)), good);
    }
}

TEST_F(Saving, IsRefusedBeforeALoadAndAfterAFailedOneAndHeldDuringOne) {
    Make();
    // SaveState changes the models before it saves, so 1 stays in memory although the save is
    // refused.
    EXPECT_FALSE(SaveState(1));
    JsonFileStore empty;
    // A store with nothing in it fails to load and leaves the models as they were, hence the 1
    // below.
    EXPECT_FALSE(SaveCoordinator::Instance->LoadWith(Manager().GetPersistables(), empty));
    EXPECT_EQ(LoadedState(), 1);

    Hook saver([] {
        // Asked for in the middle of a load, the save reports false and writes nothing yet, but
        // the models already hold 2.
        EXPECT_FALSE(SaveState(2));
        EXPECT_FALSE(fs::exists(Path(SaveFile::kMain)));
    });
    SaveCoordinator::Instance->Load({&saver});
    // The held save is made once the load is through.
    EXPECT_TRUE(fs::exists(Path(SaveFile::kMain)));

    Hook thrower([] { throw std::runtime_error("broken"); });
    // An exception from a model reaches the caller and leaves saving blocked, because half-loaded
    // models would otherwise go over the good file. The next load that succeeds lifts the block.
    EXPECT_THROW(SaveCoordinator::Instance->Load({&thrower}), std::runtime_error);
    EXPECT_FALSE(SaveState(3));
    Manager().Load();
    // The 2 comes from the held save; the refused 3 was in memory alone.
    EXPECT_EQ(LoadedState(), 2);

    // Unlike a load that throws, a save that throws blocks nothing: the next one goes through.
    EXPECT_THROW(SaveCoordinator::Instance->Save({&thrower}, "a test"), std::runtime_error);
    EXPECT_TRUE(SaveState(4));
    Start();
    EXPECT_EQ(LoadedState(), 4);
}

TEST_F(Saving, TheLoadedFlagIsSetByALoadOrByHand) {
    Make();
    SaveCoordinator& coordinator = *SaveCoordinator::Instance;
    EXPECT_FALSE(coordinator.IsLoaded());
    coordinator.SetLoaded(true);
    EXPECT_TRUE(coordinator.IsLoaded());
    // Taken back by hand, so that the load below has to set the flag itself.
    coordinator.SetLoaded(false);
    Manager().Load();
    EXPECT_TRUE(coordinator.IsLoaded());
}

TEST_F(Saving, HoldsNestIntoOneSaveAndDropAHalfMadeChange) {
    Start();
    int saves = 0;
    const Subscription counting = SaveCoordinator::Instance->Saved.Subscribe([&] { ++saves; });
    {
        const SaveHold outer;
        {
            const SaveHold inner;
            // The result is not checked, as a held save has not been made when the call returns.
            // The end of the inner hold does not write either while the outer one lives.
            SaveState(1);
        }
        SaveState(2);
        EXPECT_EQ(saves, 0);
    }
    EXPECT_EQ(saves, 1);
    try {
        // The exception ends this hold by unwinding, and then the save it held is dropped instead
        // of made. The 3 stays in memory, so the next start loads 2.
        const SaveHold hold;
        SaveState(3);
        throw std::runtime_error("before the goods");
    } catch (const std::runtime_error&) {
    }
    Start();
    EXPECT_EQ(LoadedState(), 2);
}

// Gives the raw bytes of the integers in the machine's own order. The length is passed along
// because the bytes contain zeros: two four-byte integers give a string of eight.
std::string Integers(std::initializer_list<int> values) {
    return {reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(int)};
}

TEST_F(Saving, AnOldStateFileMigratesOnceAndABrokenOneNotAtAll) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes; as a plain literal the string would end before the first
    // of them.
    const std::string file = "BRV5" + Integers({2, 0, 6, 150'000, 2, 3, 80'000, 11, 12, 13}) +
                             "\1\1\0\1\0\2\0\1"s + Integers({0, 0});
    // One file lacks its last byte, the other has a different tag and just four integers. Neither
    // may leave a part of its values in the models.
    for (const std::string& broken : {file.substr(0, file.size() - 1), "BRV1" + Integers({1, 240, 5, 10})}) {
        WriteBytes(Path("state/progress.bin"), broken);
        Start();
        EXPECT_EQ(Manager().GetLevelProgress().GetCompletedCount(), 0);
        EXPECT_EQ(Wallet::Instance->GetPrimary(), 0);
    }

    WriteBytes(Path("state/progress.bin"), file);
    // The second start has to give the very same values. If the old state were added again, the
    // wallet would show 60,000.
    for (int start = 0; start < 2; ++start) {
        Start();
        EXPECT_TRUE(fs::exists(Path(SaveFile::kMain)));
        EXPECT_TRUE(Manager().GetLevelProgress().GetRecord(1)->IsPerfect());
        EXPECT_EQ(Manager().GetPlayerStats().playCount, 2);
        EXPECT_EQ(Manager().GetPlayerStats().impacts, 12);
        EXPECT_EQ(Wallet::Instance->GetPrimary(), 30'000);
        EXPECT_TRUE(Manager().GetPurchaseState().unlock0);
        EXPECT_FALSE(ProfileRoot::Levels().IsLevelPlayable(61));
        EXPECT_TRUE(ProfileRoot::Levels().IsLevelPlayable(111));
    }
}

TEST_F(Saving, LosingTheFocusAndClosingTheGameEachSave) {
    Start();
    for (const auto handler : {&GameManager::SaveOnDeactivation, &GameManager::SaveOnExit}) {
        // Two different marks, so the second handler cannot pass on what the first one saved.
        const int mark = handler == &GameManager::SaveOnExit ? 12 : 11;
        Manager().SetHintCount(mark);
        Manager().GetPlayerStats().itemsUsed = mark;
        (Manager().*handler)();
        // Clears the models in memory, so that the mark can come from nowhere but the file.
        Manager().SetHintCount(0);
        Manager().GetPlayerStats().itemsUsed = 0;
        Manager().Load();
        EXPECT_EQ(LoadedState(), mark);
    }
}

TEST_F(Saving, AFailedSaveIsToldOnceInThePlayersLanguageAndTriedAgain) {
    Start();
    ASSERT_TRUE(SaveState(1));
    LocalizationManager& localization = *EngineServices::LocalizationManager;
    localization.LoadStrings(format::strings::kPath, localization.FindLanguage("de").value());
    const std::string message = Translate(GameManager::kSaveFailedText);
    // Guards the test itself: if the text had no German version, the comparison below would prove
    // nothing about the language.
    ASSERT_NE(message, GameManager::kSaveFailedText);

    ReadOnly([] {
        EXPECT_FALSE(SaveState(2));
        EXPECT_FALSE(SaveState(3));
    });
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, message);
    EXPECT_TRUE(SaveState(4));
    ReadOnly([] { EXPECT_FALSE(SaveState(5)); });  // a new failure after one that got through
    EXPECT_EQ(alerts.size(), 2u);
    Start();
    EXPECT_EQ(LoadedState(), 4);
}

TEST_F(Saving, ADamagedSaveThatWasReplacedIsToldOnceAtTheStart) {
    const struct {
        std::string_view main;  // empty for none
        bool previous;
        const char* told;
    } cases[] = {
        {"good", true, nullptr},
        {"", false, nullptr},
        {"damaged", true, GameManager::kOlderCopyLoadedText},
        {"damaged", false, GameManager::kNewGameStartedText},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.main << test.previous);
        Start();
        ASSERT_TRUE(SaveState(1));
        // After two saves the main file holds 2 and the previous one holds 1, which tells below
        // which of them was loaded.
        ASSERT_TRUE(SaveState(2));
        if (!test.previous) fs::remove(Path(SaveFile::kPrevious));
        if (test.main.empty()) fs::remove(Path(SaveFile::kMain));
        if (test.main == "damaged") WriteBytes(Path(SaveFile::kMain), "damaged");
        Start();
        if (test.told) {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].message, test.told);
        } else {
            EXPECT_TRUE(alerts.empty());
        }
        // An intact main file gives 2, a damaged one with a previous save gives 1, and without
        // either the game starts anew at 0.
        EXPECT_EQ(LoadedState(), test.main == "good" ? 2 : test.previous ? 1 : 0);

        // For the cases that told nothing at the start this is the first find and brings the one
        // alert; for the others the count has to stay at one.
        WriteBytes(Path(SaveFile::kMain), "damaged");
        Manager().Load();              // as a change of the signed-in user does
        EXPECT_EQ(alerts.size(), 1u);  // told once in a run, whenever it is first found
    }
}

// The language comes from the save, so the texts are loaded only after it: what loading tells must wait.
TEST_F(Saving, WhatTheStartTellsIsInTheLanguageOfTheSave) {
    const struct {
        const char* name;
        const char* told;
        bool damaged;  // else the disk fills up during the load
    } cases[] = {
        {"an older copy", GameManager::kOlderCopyLoadedText, true},
        {"a failed save", GameManager::kSaveFailedText, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Start();
        // The display mode holds the index of the language, so this is what puts German into the
        // save.
        Manager().GetSettings().displayMode = EngineServices::LocalizationManager->FindLanguage("de").value();
        ASSERT_TRUE(SaveState(1));
        ASSERT_TRUE(SaveState(2));
        if (test.damaged) WriteBytes(Path(SaveFile::kMain), "damaged");

        // Builds the game without loading it, which leaves time to subscribe before Boot does the
        // load.
        Make();
        // A save while loading, as a purchase that the store delivers again makes.
        const Subscription saver = Manager().Changed.Subscribe([] { SaveState(3); });
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit tiny{100, usual.rlim_max};
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        // Set after the two saves above, which have to succeed, and just before the load whose
        // save is to fail.
        if (!test.damaged) setrlimit(RLIMIT_FSIZE, &tiny);
        StartScene::Boot();
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, handler);

        // Translated after Boot, since the texts of the saved language are there from then on.
        const std::string german = Translate(test.told);
        ASSERT_NE(german, test.told);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].message, german);
        ASSERT_TRUE(SaveState(4));
        EXPECT_EQ(alerts.size(), 1u);
    }
}

TEST_F(Saving, AValueOfTheWrongKindIsLoggedAndTheFileAsItWasIsKept) {
    const struct {
        std::function<void(Json&)> edit;
        const char* logged;
    } edits[] = {
        {[](Json& root) {
             Replace(root, "wallet.coins", "a fortune");
             Replace(root, "cars.unlocked", 7);
         },
         "defaults: cars.unlocked, wallet.coins"},
        {[](Json& root) { root["users"] = Json::array({1}); }, "defaults: users"},
    };
    int number = 0;
    for (const auto& [edit, logged] : edits) {
        Start();
        // A balance other than the default, so that the 0 after the load shows that the value was
        // really dropped.
        Wallet::Instance->AddPrimary(500);
        ASSERT_TRUE(SaveState(1));
        EditSave(edit);
        const std::string asItWas = ReadFile(Path(SaveFile::kMain)).value();
        logLines.clear();
        Start();
        EXPECT_EQ(Wallet::Instance->GetPrimary(), 0);
        EXPECT_TRUE(Logged(logged));
        ++number;
        // Three saves replace both the main file and the previous one, so the edited save survives
        // nowhere but in the copy.
        for (int save = 2; save < 5; ++save) ASSERT_TRUE(SaveState(save));
        EXPECT_EQ(ReadFile(Path(Damaged(number).c_str())), asItWas);
    }
    Start();  // the values that now stand in the save are of their kind
    // Two edits gave copies 1 and 2; a copy 3 would mean that the game objects to its own file.
    EXPECT_FALSE(fs::exists(Path(Damaged(number + 1).c_str())));

    EditSave([](Json& root) { Replace(root, "wallet.coins", "a fortune"); });
    ReadOnly([] { Manager().Load(); });
    EXPECT_FALSE(SaveState(5));  // no copy could be kept, so nothing is written over the file
    EXPECT_EQ(alerts.size(), 1u);
    Start();
    // With the folder writable again the copy is made, and the other values of the same file still
    // load.
    EXPECT_TRUE(fs::exists(Path(Damaged(number + 1).c_str())));
    EXPECT_EQ(LoadedState(), 4);
}

TEST_F(Saving, WhatTheNextSaveWouldNotKeepIsCopiedAsideBeforeIt) {
    // Sets the key in the section of every user, so that the test need not know what the current
    // user's section is called.
    const auto inUserSection = [](Json& root, const char* key, const Json& value) {
        for (auto& [name, section] : root["users"].items()) section[key] = value;
    };
    const struct {
        std::function<void(Json&)> edit;
        std::vector<const char*> logged;
    } edits[] = {
        {[&](Json& root) {
             root["future.garage"] = {{"doors", 3}};
             inUserSection(root, "future.coins", 5);
         },
         {"not keep as they are", "future.garage", "/future.coins"}},
        {[&](Json& root) { inUserSection(root, "sync.version", 999); },
         {"written by a newer version of the game (format 999", "/sync.version"}},
    };
    int number = 0;
    for (const auto& [edit, logged] : edits) {
        Start();
        ASSERT_TRUE(SaveState(1));
        EditSave(edit);
        const std::string asItWas = ReadFile(Path(SaveFile::kMain)).value();
        logLines.clear();
        Start();
        for (const char* text : logged) EXPECT_TRUE(Logged(text)) << text;
        // Content that the game does not know is reported but does not keep the rest from loading.
        EXPECT_EQ(LoadedState(), 1);
        ++number;
        for (int save = 2; save < 5; ++save) ASSERT_TRUE(SaveState(save));
        EXPECT_EQ(ReadFile(Path(Damaged(number).c_str())), asItWas) << logged.front();
    }
    // What the game wrote itself it keeps as it is, start after start.
    for (int start = 0; start < 2; ++start) {
        Start();
        ASSERT_TRUE(SaveState(6));
    }
    EXPECT_FALSE(fs::exists(Path(Damaged(number + 1).c_str())));
}

TEST_F(Saving, ANegativeBalanceIsNotLostOnTheWay) {
    Start();
    ASSERT_TRUE(SaveState(1));
    EditSave([](Json& root) { Replace(root, "wallet.coins", -500); });
    Start();
    // Two saves push the edited file out of both the main and the previous place, so the balance
    // has to be in the new save or in a copy.
    ASSERT_TRUE(SaveState(2));
    ASSERT_TRUE(SaveState(3));

    // Either the balance was kept as it was read, or the file that held it was.
    const auto holdsTheBalance = [](const fs::path& path) {
        const auto bytes = ReadFile(path);
        // A missing file and one that does not decode both count as not holding the balance.
        const auto text = bytes ? SaveFile::Decode(*bytes) : std::nullopt;
        return text && text->find("\"wallet.coins\":-500") != std::string::npos;
    };
    if (Wallet::Instance->GetPrimary() == -500) {
        EXPECT_TRUE(holdsTheBalance(Path(SaveFile::kMain)));
    } else {
        EXPECT_TRUE(holdsTheBalance(Path(Damaged(1).c_str())));
        EXPECT_TRUE(Logged("wallet.coins"));
    }
}

}  // namespace
}  // namespace game
