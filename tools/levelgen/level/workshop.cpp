/*
 * Loads the scenery, vehicles, recipes and stored solutions at construction, then turns a level
 * number into a layout and a layout into a course. Maps are only listed at first and parsed on
 * demand, each under its own lock.
 */
#include "levelgen/level/workshop.hpp"

#include "bake/core/source_files.hpp"
#include "levelgen/map/map_reader.hpp"

namespace levelgen {

std::filesystem::path Workshop::GetProjectSources() {
    return LEVELGEN_SOURCE_DIR;
}

std::filesystem::path Workshop::GetProjectBundle() {
    return LEVELGEN_BUNDLE_DIR;
}

// Members are initialised in the order the header declares them: both folders must stay ahead of
// scenery_, fleet_ and solutions_, whose arguments are worked out from them.
Workshop::Workshop(std::filesystem::path sourceFolder, std::filesystem::path bundleFolder)
    : sourceFolder_(std::move(sourceFolder)),
      bundleFolder_(std::move(bundleFolder)),
      scenery_(sourceFolder_),
      fleet_(LoadFleet(GetContentRoot())),
      solutions_(ReadSolutions(Statement::Load(GetSolutionFile()))) {
    for (const auto& file : bake::ListSources(sourceFolder_ / "levels" / "maps", ".map"))
        maps_[file.stem().string()].file = file;
    for (const auto& file : bake::ListSources(sourceFolder_ / "levels" / "recipes", ".txt"))
        ReadRecipes(Statement::Load(file), recipes_);
    CheckOrderOfMaps(recipes_);
}

std::vector<std::string> Workshop::ListMaps() const {
    std::vector<std::string> names;
    names.reserve(maps_.size());
    for (const auto& [name, entry] : maps_) names.push_back(name);
    return names;
}

const Map& Workshop::GetMap(const std::string& name) const {
    MapEntry& entry = maps_.at(name);
    const std::scoped_lock lock(entry.mutex);
    // If ReadMap throws, the entry stays empty and the next call reads the file again. Once filled
    // it is not replaced, so the returned reference lasts as long as the workshop.
    if (!entry.map) entry.map = ReadMap(bake::ReadSource(entry.file), entry.file, scenery_);
    return *entry.map;
}

std::vector<int> Workshop::ListLevels(int first, int last) const {
    std::vector<int> numbers;
    for (const auto& [number, recipe] : recipes_) {
        if (number >= first && number <= last) numbers.push_back(number);
    }
    return numbers;
}

Layout Workshop::GetLayout(int number) const {
    if (!recipes_.contains(number)) throw std::runtime_error("there is no level " + std::to_string(number));
    const Recipe recipe = recipes_.at(number);  // a copy: statements keep track of their use
    const std::string& map = recipe.header.Word(0);
    // Comes before GetMap, where an unknown name would end in the bare std::out_of_range of at().
    recipe.header.Lookup(maps_, map, "map");
    return LayOut(recipe, GetMap(map), scenery_, fleet_);
}

Course Workshop::GetCourse(const Layout& layout, bool fromSecondStart) const {
    const auto solution = solutions_.find(layout.number);
    return TraceCourse(layout, solution == solutions_.end() ? Solution() : solution->second, fromSecondStart);
}

// Changes solutions_ without a lock, so no GetCourse may run meanwhile. Solutions whose level has
// lost its recipe are dropped from the file too.
void Workshop::StoreSolutions(const std::map<int, Solution>& solutions) {
    for (const auto& [number, solution] : solutions) solutions_[number] = solution;
    std::erase_if(solutions_, [&](const auto& entry) { return !recipes_.contains(entry.first); });
    bake::WriteOutput(GetSolutionFile(), FormatSolutions(solutions_));
}

}  // namespace levelgen
