/*
 * Queues one job for each output of the bundle, then has the job runner do those that are due. A
 * job joins a path, a hash of what its content depends on and a closure that writes it. Maps go
 * first, because the levels need their solids. Levels follow, because writing them is the step
 * that is handed the sprite book, whose pictures and templates are queued last. Solids and layouts
 * are worked out in parallel, but jobs are queued one after another.
 */
#include "levelgen/level/bundle_writer.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "bake/core/job_runner.hpp"
#include "bake/core/source_files.hpp"
#include "game/core/level/night_levels.hpp"
#include "game/progression/goal_index_format.hpp"
#include "levelgen/level/approach_view.hpp"
#include "levelgen/level/level_writer.hpp"
#include "levelgen/paint/map_painter.hpp"

namespace levelgen {
namespace {

/// Raise this when the painters draw differently, so that existing builds paint again.
constexpr int kPainterVersion = 3;

class BundleWriter {
public:
    explicit BundleWriter(const Workshop& workshop)
        : workshop_(workshop),
          scenery_(workshop.GetScenery()),
          tiles_(scenery_),
          jobs_(workshop.GetContentRoot(), workshop.GetBundleFolder().string() + ".level-stamps"),
          sceneryHash_(bake::Hash().Add(kPainterVersion).Add(scenery_.GetSourceText())) {}

    int Write() {
        AddMaps();
        AddLevels();
        // This must come after AddLevels, which passes sprites_ to WriteLevel. The closures hold
        // references into the book, so it must not change until Run is done.
        for (const auto& [name, sprite] : sprites_.GetSprites()) {
            AddPicture(SpriteBook::GetImagePath(name), name,
                       [this, &sprite = sprite] { return SpriteBook::Paint(sprite, scenery_); });
        }
        const std::filesystem::path templates = game::level_format::kTemplateFolder;
        AddText(templates / game::level_format::kSpriteTemplateFile, sprites_.FormatTemplates());
        return jobs_.Run();
    }

private:
    void AddPicture(const std::string& path, const std::string& source, std::function<bake::Image()> paint) {
        jobs_.Add({path,
                   bake::Hash(sceneryHash_).Add(source).Get(),
                   {path},
                   [paint = std::move(paint), file = workshop_.GetContentRoot() / path] {
                       bake::WritePng(paint(), file);
                   }});
    }

    void AddText(const std::string& path, const std::string& text) {
        jobs_.Add(
            {path, bake::Hash().Add(text).Get(), {path}, [text, file = workshop_.GetContentRoot() / path] {
                 bake::WriteOutput(file, text);
             }});
    }

    void AddMaps() {
        const std::vector<std::string> names = workshop_.ListMaps();
        // Makes every entry before the tasks start, so that they only look up and fill their own.
        // Inserting from several threads would be a data race on the map.
        for (const std::string& name : names) solids_[name];
        bake::ParallelFor(names.size(), [&](std::size_t i) {
            solids_.at(names[i]) = GetMapSolids(workshop_.GetMap(names[i]));
        });
        for (const std::string& name : names) {
            const Map& map = workshop_.GetMap(name);
            AddPicture(GetBackgroundPath(map), map.sourceText,
                       [this, &map] { return PaintMap(map, scenery_, tiles_); });
        }
    }

    void AddLevels() {
        const std::vector<int> numbers = workshop_.ListLevels();
        // Both vectors get their full length here, so each task writes its own slot without a lock
        // and the pointers in `career` stay valid.
        std::vector<Layout> layouts(numbers.size());
        std::vector<Trail> trails(numbers.size());
        bake::ParallelFor(numbers.size(), [&](std::size_t i) {
            layouts[i] = workshop_.GetLayout(numbers[i]);
            const Course course = workshop_.GetCourse(layouts[i]);
            trails[i] = LayTrail(layouts[i], course);
            RequireTargetsShown(layouts[i], course);
        });

        std::vector<const Layout*> career;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const Layout& layout = layouts[i];
            if (!layout.IsRace()) {
                career.push_back(&layout);
                // The binary search needs kNightLevels in ascending order.
                if (layout.night != std::ranges::binary_search(game::kNightLevels, layout.number)) {
                    throw bake::SourceError(layout.source,
                                            "'night' must agree with the game's list in night_levels.hpp");
                }
            }
            AddText(GetLevelPath(layout.number),
                    base::DumpJson(
                        WriteLevel(layout, trails[i], solids_.at(layout.map->name), scenery_, sprites_)));
        }
        AddText(game::goal_index_format::kPath, base::DumpJson(WriteGoalIndex(career), 1));
    }

    const Workshop& workshop_;
    // Must stay declared before tiles_ and sceneryHash_, which are initialised from it.
    const Scenery& scenery_;
    SurfaceTiles tiles_;
    SpriteBook sprites_;
    bake::JobRunner jobs_;
    bake::Hash sceneryHash_;
    std::map<std::string, std::vector<Points>> solids_;
};

}  // namespace

int WriteBundle(const Workshop& workshop) {
    return BundleWriter(workshop).Write();
}

}  // namespace levelgen
