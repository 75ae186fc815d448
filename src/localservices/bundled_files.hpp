#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "localservices/service.hpp"

namespace localservices {

/// The files of one folder of the bundle. A name is only ever looked up in the list of what is there, so no
/// request can reach anything else.
class BundledFiles {
public:
    explicit BundledFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// The name is relative to the folder, such as `legal/terms.html`.
    std::optional<std::string> Read(std::string_view name);
    /// The file with the content type of its extension, or status 404.
    Response Serve(std::string_view name);

private:
    std::filesystem::path folder_;
    std::optional<SortedStringMap<std::filesystem::path>> files_;  // listed on first use
};

}  // namespace localservices
