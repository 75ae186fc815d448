/*
 * Holds a JSON dictionary in memory and mirrors it to one property-list file. The constructor
 * decodes the file, the accessors work on the dictionary, and a write encodes it on the calling
 * thread and hands the bytes to a background thread. That thread shares only the pending bytes,
 * the write flags and the path with the caller, never the dictionary.
 */
#include "publisher/offers/store/data_store.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "publisher/offers/store/property_list.hpp"

namespace offers {
namespace {

constexpr const char* kCountryCodeKey = "shared_countryCode";
constexpr const char* kFirstActivationKey = "firstActivationTimestamp";
constexpr std::size_t kLargestFile = std::size_t{4} << 20;
constexpr std::size_t kLongestCountryCode = 64;

// The length must be 2 to 64 bytes. Taking each byte as unsigned keeps those from 0x80 up from
// counting as negative, and so as control characters.
bool IsUsableCountryCode(const std::optional<std::string>& code) {
    const auto isControl = [](unsigned char c) { return c < ' ' || c == '\x7f'; };
    return code && code->size() >= 2 && code->size() <= kLongestCountryCode &&
           std::ranges::none_of(*code, isControl);
}

}  // namespace

std::shared_ptr<DataStore> DataStore::Open(const std::string& id) {
    // Weak pointers let a store end with its last holder; a later call for the same path then
    // reads the file again. The map has no lock, so calls must not overlap.
    static std::map<std::filesystem::path, std::weak_ptr<DataStore>> opened;
    std::erase_if(opened, [](const auto& entry) { return entry.second.expired(); });

    const std::filesystem::path path = DataFolder::Get() / id;
    std::shared_ptr<DataStore> store = opened[path].lock();
    if (!store) opened[path] = store = std::make_shared<DataStore>(path);
    return store;
}

DataStore::DataStore(std::filesystem::path saveFilePath)
    : saveFilePath_(std::move(saveFilePath)), dictionary_(std::make_unique<Json>(Json::object())) {
    if (!saveFilePath_.empty()) ReadFromFile();
}

DataStore::~DataStore() {
    // Destroying a joinable thread would end the program. The writer empties the pending slot
    // before it returns, so the join also covers a state queued behind the current write.
    if (writer_.joinable()) writer_.join();
}

void DataStore::ReadFromFile() {
    auto bytes = ReadFile(saveFilePath_, kLargestFile);
    if (auto stored = bytes ? DecodePropertyList(*bytes) : std::nullopt) {
        *dictionary_ = std::move(*stored);
        bytesAsRead_ = std::move(bytes);
        return;
    }
    if (bytes)
        LogWarning("[Rivave] Exception in data store readFromFile {} is damaged", saveFilePath_.string());
    // What the store holds may be the player's answer to the terms, so the file is kept and never written
    // over.
    damagedFileInTheWay_ = !SetUnusableFileAside(saveFilePath_);
}

void DataStore::KeepUnreadableValues(const std::vector<std::string>& names) const {
    if (names.empty()) return;
    LogWarning("[Rivave] {} holds values of the wrong kind, which are read as absent: {}",
               saveFilePath_.filename().string(), fmt::join(names, ", "));
    if (copyKept_ || !bytesAsRead_) return;
    // Set before the attempt, so a failed copy is not tried again.
    copyKept_ = true;
    if (!KeepCopyAside(saveFilePath_, *bytesAsRead_, "it holds values that cannot be read"))
        damagedFileInTheWay_ = true;
}

void DataStore::WriteToFile() {
    if (saveFilePath_.empty()) return;
    std::string bytes = EncodePropertyList(*dictionary_);
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(bytes);  // an older state that has not been written yet need never be
        // A running writer will pick up the new bytes itself. If B and then C arrive while A is
        // being written, C replaces B and the file is written twice.
        if (std::exchange(writing_, true)) return;
    }
    if (writer_.joinable()) writer_.join();
    writer_ = std::thread([this] { WritePending(); });
}

void DataStore::WritePending() {
    while (true) {
        std::unique_lock lock(mutex_);
        const std::optional<std::string> bytes = std::exchange(pending_, std::nullopt);
        // Cleared under the same lock that found nothing pending, so a concurrent request either
        // is seen by this loop or starts a new thread.
        writing_ = bytes.has_value();
        if (!bytes) return;
        lock.unlock();
        // Empty bytes mean the encoding failed, and writing them would wipe the file.
        lastWriteSucceeded_ =
            !bytes->empty() && !damagedFileInTheWay_ && WriteFileAtomically(saveFilePath_, *bytes);
        if (!lastWriteSucceeded_)
            LogWarning("[Rivave] Exception in data store writeToFile {}", saveFilePath_.string());
    }
}

bool DataStore::WriteToFileAndWait() {
    WriteToFile();
    if (writer_.joinable()) writer_.join();
    // The join makes this read safe from the writer. A store without a path reports the initial
    // true.
    return lastWriteSucceeded_;
}

void DataStore::ClearData() {
    dictionary_->clear();
    WriteToFile();
}

std::optional<DateTime> DataStore::GetFirstActivationTimestamp() const {
    return ReadDate(*dictionary_, kFirstActivationKey);
}

void DataStore::SetFirstActivationTimestamp(DateTime utc) {
    (*dictionary_)[kFirstActivationKey] = MakeDate(utc);
}

std::optional<std::string> DataStore::GetCountryCode() const {
    const auto code = FindString(*dictionary_, kCountryCodeKey);
    return IsUsableCountryCode(code) ? code : std::nullopt;
}

void DataStore::AdoptCountryCode(const std::optional<std::string>& code) {
    if (!IsUsableCountryCode(code)) return;
    (*dictionary_)[kCountryCodeKey] = *code;
    WriteToFile();
}

}  // namespace offers
