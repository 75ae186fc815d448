/*
 * Compares the names that the sources use with those that the baked content provides, and words a
 * message for each use that finds nothing. `CheckContentNames` first collects one set of present
 * names per kind, from XML entries or from file stems, and then hands each use to `FindFault`
 * together with the set of its kind. An empty fault means that the name is there. The content has
 * to be baked before this runs, because only files under the content root count.
 */
#include "bake/kinds/names/content_check.hpp"

#include <fmt/format.h>

#include <map>
#include <regex>
#include <set>

#include "bake/core/source_files.hpp"
#include "bake/core/xml_source.hpp"
#include "bake/kinds/sound/audio_file.hpp"
#include "base/format_text.hpp"
#include "base/parse.hpp"
#include "engine/content/content_format.hpp"

namespace bake {
namespace {

namespace fs = std::filesystem;
namespace format = engine::format;

using Names = std::set<std::string>;

/// The names of the root's children in every XML file of a folder, without any extension.
Names ListEntries(const fs::path& folder) {
    Names names;
    for (const fs::path& file : ListSources(folder, format::kXmlSuffix)) {
        const XmlSource source(file);
        for (const pugi::xml_node entry : source.GetRoot().children()) {
            // Cutting the extension lets an entry "coin.png" answer to the name "coin".
            names.insert(fs::path(entry.attribute(format::atlas::kName).value()).stem());
        }
    }
    return names;
}

Names ListStems(const fs::path& folder, std::string_view extension) {
    Names names;
    for (const fs::path& file : ListSources(folder, extension)) names.insert(file.stem());
    return names;
}

/// The effects by name, and the songs by their path from the content root.
Names ListSounds(const fs::path& contentRoot) {
    Names names = ListStems(contentRoot / format::sound::kFolder, "");
    for (const std::string& song : ListStems(contentRoot / kMusicFolder, "")) {
        names.insert(fmt::format("{}/{}", kMusicFolder, song));
    }
    return names;
}

Names ListFontsOfBothSets(const fs::path& contentRoot) {
    Names names = ListStems(contentRoot / format::font::kDefaultFolder, format::font::kSuffix);
    const Names alternatives =
        ListStems(contentRoot / format::font::kAlternativeFolder, format::font::kSuffix);
    // A font that only one of the two folders holds is dropped here, so its uses are reported as
    // missing.
    std::erase_if(names, [&](const std::string& name) { return !alternatives.contains(name); });
    return names;
}

/// What is wrong with the name, or nothing.
std::string FindFault(const NameUse& use, const Names& present) {
    const std::string& name = use.name;
    if (name.find('{') == std::string::npos) return present.contains(name) ? "" : "is not in the bundle";
    if (use.numbers) {
        // With the bounds 1 and 4, "rank_{0}" needs rank_1 to rank_4. The first gap ends the
        // search, so one use gives at most one message.
        for (int number = use.numbers->first; number <= use.numbers->second; ++number) {
            if (!present.contains(base::FormatText(name, number)))
                return fmt::format("lacks number {}", number);
        }
        return "";
    }

    static const std::regex kPlaceholder(R"(\{[^}]*\})");
    // "rank_{0}" becomes the pattern "rank_([a-z0-9_]+)". The whole candidate has to match, so
    // "rank_2" belongs to the family and "my_rank_2" does not.
    const std::regex family(std::regex_replace(name, kPlaceholder, "([a-z0-9_]+)"));
    bool hasMember = false;
    std::set<int> numbers;
    for (const std::string& candidate : present) {
        std::smatch match;
        if (!std::regex_match(candidate, match, family)) continue;
        hasMember = true;
        // A match of size 2 is the whole text plus one group. A format with several placeholders
        // has no single number to follow, so it needs a member but is not searched for gaps.
        if (const auto number = base::ParseInteger(match.str(1)); number && match.size() == 2)
            numbers.insert(*number);
    }
    if (!hasMember) return "has no member in the bundle";
    // With 1, 2 and 4 present, 2 is not the highest and 3 is absent, so number 3 is reported. The
    // lowest number may be any.
    for (const int number : numbers) {
        if (number != *numbers.rbegin() && !numbers.contains(number + 1))
            return fmt::format("lacks number {}", number + 1);
    }
    return "";
}

}  // namespace

std::vector<std::string> CheckContentNames(const std::vector<NameUse>& uses, const fs::path& contentRoot) {
    const std::map<NameKind, Names> present = {
        {NameKind::Region, ListEntries(contentRoot / format::atlas::kFolder)},
        {NameKind::Sound, ListSounds(contentRoot)},
        {NameKind::Font, ListFontsOfBothSets(contentRoot)},
        {NameKind::Animation, ListEntries(contentRoot / "animations")},
    };
    std::vector<std::string> problems;
    for (const NameUse& use : uses) {
        if (use.kind == NameKind::Text) continue;  // a text without a translation shows in English
        const std::string fault = FindFault(use, present.at(use.kind));
        if (fault.empty()) continue;
        problems.push_back(
            fmt::format("{}: the {} '{}' {}", use.where.ToString(), ToString(use.kind), use.name, fault));
    }
    return problems;
}

}  // namespace bake
