#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/date_time.hpp"
#include "base/json.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

/// A small dictionary that is kept in one file of the data folder. Change its entries on the main thread,
/// then ask for a write. The file is replaced whole, so a crash leaves the old or the new state.
class DataStore {
public:
    /// The one store of that id, so that nobody reads the file while a write is still on its way.
    static std::shared_ptr<DataStore> Open(const std::string& id);

    /// Reads the file at once; a damaged one is logged, kept aside as `<name>.damaged-<n>` and the store
    /// starts empty. With an empty path the store lives only in memory.
    explicit DataStore(std::filesystem::path saveFilePath = {});
    /// Waits for the write that is under way.
    ~DataStore();

    /// Always an object.
    Json& GetDictionary() const { return *dictionary_; }
    const std::filesystem::path& GetSaveFilePath() const { return saveFilePath_; }

    /// For values that a reader found of the wrong kind, and so read as absent: the file as it was read is
    /// copied aside as `<name>.damaged-<n>` the first time, and the log names the values, since the next
    /// write would leave no copy of them. Unless that copy is kept, the store writes nothing from then on.
    void KeepUnreadableValues(const std::vector<std::string>& names) const;

    /// Writes the entries as they are now, in the background.
    void WriteToFile();
    bool WriteToFileAndWait();
    void ClearData();

    /// When the offers were first asked for on this computer; setting it does not write the file.
    std::optional<DateTime> GetFirstActivationTimestamp() const;
    void SetFirstActivationTimestamp(DateTime utc);

    /// Nothing unless the code is usable.
    std::optional<std::string> GetCountryCode() const;
    /// Stores and writes a server's code, unless it is too short or could break out of a header.
    void AdoptCountryCode(const std::optional<std::string>& code);

private:
    void ReadFromFile();
    void WritePending();

    std::filesystem::path saveFilePath_;
    std::unique_ptr<Json> dictionary_;
    std::thread writer_;
    bool lastWriteSucceeded_ = true;  // the writer's, until it is joined
    // It could not be moved or copied aside, so nothing is written.
    mutable std::atomic<bool> damagedFileInTheWay_ = false;
    std::optional<std::string> bytesAsRead_;  // until a copy of them has been kept
    mutable bool copyKept_ = false;

    std::mutex mutex_;  // guards the two below
    std::optional<std::string> pending_;
    bool writing_ = false;
};

}  // namespace offers
