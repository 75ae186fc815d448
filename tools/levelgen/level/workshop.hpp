#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "levelgen/route/course.hpp"

namespace levelgen {

/// All the sources of the levels, read and ready to be worked out. Its const operations are safe on any
/// thread.
class Workshop {
public:
    /// `sourceFolder` is the project's `content`; `bundleFolder` must hold the baked vehicles.
    explicit Workshop(std::filesystem::path sourceFolder = GetProjectSources(),
                      std::filesystem::path bundleFolder = GetProjectBundle());

    // The folders of the build that this program belongs to.
    static std::filesystem::path GetProjectSources();
    static std::filesystem::path GetProjectBundle();

    const std::filesystem::path& GetBundleFolder() const { return bundleFolder_; }
    std::filesystem::path GetContentRoot() const { return bundleFolder_ / "content"; }
    const Scenery& GetScenery() const { return scenery_; }
    const Fleet& GetFleet() const { return fleet_; }

    std::vector<std::string> ListMaps() const;
    /// Read when first asked for.
    const Map& GetMap(const std::string& name) const;

    /// The numbers that have a recipe, from `first` to `last`.
    std::vector<int> ListLevels(int first = 1, int last = kLevelCount) const;
    Layout GetLayout(int number) const;
    Course GetCourse(const Layout& layout, bool fromSecondStart = false) const;

    /// Replaces these levels' solutions, here and among the sources.
    void StoreSolutions(const std::map<int, Solution>& solutions);

private:
    struct MapEntry {
        std::filesystem::path file;
        std::mutex mutex;
        std::optional<Map> map;
    };

    std::filesystem::path GetSolutionFile() const { return sourceFolder_ / "levels" / "solutions.txt"; }

    std::filesystem::path sourceFolder_;
    std::filesystem::path bundleFolder_;
    Scenery scenery_;
    Fleet fleet_;
    mutable std::map<std::string, MapEntry> maps_;
    std::map<int, Recipe> recipes_;
    std::map<int, Solution> solutions_;
};

}  // namespace levelgen
