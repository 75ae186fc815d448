#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bake/core/source_error.hpp"

namespace bake {

enum class NameKind { Region, Sound, Font, Animation, Text };

/// A mention of something that the bundle has to provide.
struct NameUse {
    NameKind kind;
    std::string name;
    SourceLocation where;
    /// The first and last number of a family that a `NameFamily` declares.
    std::optional<std::pair<int, int>> numbers;
};

/// The literals of one C++ source that carry a suffix of `base/content_names.hpp`. Comments are skipped, and
/// adjacent literals are joined as the compiler joins them. A `NameFamily` gives its literal its bounds.
std::vector<NameUse> ScanCode(std::string_view code, const std::filesystem::path& file);

/// Every name in the project whose content folder is `sourceDir`: the marked literals of `src/` and `tools/`,
/// the pictures of layouts, the texts that `text/*.keys` list for data files, the texts and icons of the
/// achievements, and the titles of the host store's products.
std::vector<NameUse> ScanNames(const std::filesystem::path& sourceDir);

/// The suffix of a kind without its underscore, such as "region".
std::string_view ToString(NameKind kind);

}  // namespace bake
