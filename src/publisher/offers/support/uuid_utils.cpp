/*
 * Finds the id for advertising: a configured value comes first, then the one kept in the data
 * folder, and failing both a new one is made and stored for later calls.
 */
#include "publisher/offers/support/uuid_utils.hpp"

#include <algorithm>
#include <cctype>

#include "base/data_folder.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "publisher/offers/support/settings.hpp"
#include "publisher/offers/support/user_utils.hpp"

namespace offers {
namespace {

constexpr const char* kFileName = "advertising_id";
constexpr std::size_t kUuidLength = 36;

// Checks the length and the characters only, not where the hyphens stand.
bool IsUuid(const std::string& text) {
    const auto isAllowed = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == '-'; };
    return text.size() == kUuidLength && std::ranges::all_of(text, isAllowed);
}

}  // namespace

std::optional<std::string> UUIDUtils::GetAdvertisingIdentifier() {
    // `Find` is used instead of `Setting::Get`, whose fallback would make an absent entry look
    // like an empty one.
    if (const auto configured = Config::Current().Find(settings::kAdvertisingId.name))
        return configured->empty() ? std::nullopt : configured;

    const std::filesystem::path file = DataFolder::Get() / kFileName;
    // One byte more than an id is allowed for, so that a longer file cannot pass for a valid one
    // by being cut.
    std::string identifier = ReadFile(file, kUuidLength + 1).value_or("");
    if (!IsUuid(identifier)) {
        identifier = UserUtils::GenerateUniqueId();
        // If either step fails, the new id is still returned, but a later call may make a
        // different one.
        if (!SetUnusableFileAside(file) || !WriteFileAtomically(file, identifier))
            LogWarning("[Rivave] The advertising identifier could not be kept");
    }
    return std::optional<std::string>(std::move(identifier));
}

}  // namespace offers
