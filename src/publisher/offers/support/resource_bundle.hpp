#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/strings.hpp"
#include "framework/graphics/image.hpp"
#include "publisher/offers/prelude.hpp"

namespace offers {

/// A folder `<name>.bundle` of the game's bundle, with pictures in `images/` and a table of texts for each
/// language in `strings/`. One that does not exist is simply empty.
class ResourceBundle {
public:
    /// In the desktop's language, with English for what that lacks.
    explicit ResourceBundle(std::string_view name);
    ResourceBundle(std::string_view name, const std::string& language, std::string_view country);

    std::optional<std::string> FindText(std::string_view key) const;
    std::string GetText(std::string_view key, std::string_view fallback = "<UNKNOWN>") const;
    std::optional<Image> LoadImage(std::string_view name) const;

private:
    void ReadStrings(const std::string& language);

    std::filesystem::path folder_;
    StringMap<std::string> strings_;
};

}  // namespace offers
