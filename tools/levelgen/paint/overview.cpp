/*
 * Makes pictures for looking through levels and maps. SaveOverviews lays the placements of a level
 * file and the course that solves it over the stored background, while SaveMapPlans has PaintMap
 * paint the map again and writes names on it. Both give each map to a job of ParallelFor, which
 * saves a PNG and puts a thumbnail into a slot fixed beforehand by index. SaveSheets arranges the
 * thumbnails, so it has to come after the jobs.
 */
#include "levelgen/paint/overview.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "bake/core/job_runner.hpp"
#include "bake/core/source_files.hpp"
#include "levelgen/level/level_writer.hpp"
#include "levelgen/paint/map_painter.hpp"

namespace levelgen {
namespace {

namespace format = game::level_format;
namespace fs = std::filesystem;

constexpr double kOverviewDensity = 0.75;
constexpr Vec kSheetCell = {480, 340};
constexpr int kSheetColumns = 4;
constexpr int kSheetRows = 4;
constexpr double kCaptionHeight = 22;
constexpr double kPickupRadius = 16;

bake::Image MakeImage(Vec size, double density) {
    return {static_cast<int>(size.x * density), static_cast<int>(size.y * density), density};
}

void Label(Brush& brush, const std::string& text, Vec at, const std::string& colour) {
    constexpr double kSize = 17;
    brush.Fill(Box{{at}, {brush.MeasureText(text, kSize) + 8, kSize + 6}}, brush.Colour(colour));
    brush.Write(text, {at}, kSize, brush.Colour("white"));
}

// Level files measure positions from the middle of the map and rotations in degrees, so `origin`
// must be half the map's size. A pickup is drawn as a lit disc instead of its sprite, in gold for
// a coin and in the gem colour for any other model.
void PaintPlacement(Brush& brush, const Workshop& workshop, const base::Json& placement, Vec origin) {
    const std::string model = placement.at(format::kTemplate);
    const Pose pose{origin + Vec{placement.at(format::kX), placement.at(format::kY)},
                    Radians(placement.at(format::kRotation))};
    const std::string kind = placement.at(format::kType);
    if (kind == format::NameOf(game::LevelObjectKind::Pickup)) {
        brush.FillLit(Ellipse(pose.at, {kPickupRadius, kPickupRadius}),
                      brush.Colour(model == format::kPickupCoin ? "gold" : "gem"), 0.3);
    } else if (kind == format::NameOf(game::LevelObjectKind::Decoration)) {
        brush.Stamp(bake::ReadPng(workshop.GetContentRoot() / SpriteBook::GetImagePath(model)), pose);
    } else if (placement.value(format::kVisible, true)) {
        // Whatever is neither pickup nor decoration is looked up in the fleet. Without a visible
        // flag it counts as visible.
        brush.Stamp(bake::ReadPng(workshop.GetContentRoot() / workshop.GetFleet().at(model).image), pose);
    }
}

bake::Image PaintOverview(const Workshop& workshop, const Layout& layout, const bake::Image& background) {
    const Map& map = *layout.map;
    bake::Image image = MakeImage(map.size, kOverviewDensity);
    Brush brush(image, workshop.GetScenery());
    const Vec origin = map.size * 0.5;
    brush.Stamp(background, {origin});
    // Tints the background before anything is placed on it, so vehicles and pickups keep their
    // full colours at night.
    if (layout.night) brush.Fill(map.GetBounds(), brush.Colour("night/45"));

    const auto level =
        base::Json::parse(bake::ReadSource(workshop.GetContentRoot() / GetLevelPath(layout.number)));
    for (const std::string_view layer : format::kLayerNames) {
        for (const auto& placement :
             level.at(format::kPlacements).value(std::string(layer), base::Json::array())) {
            PaintPlacement(brush, workshop, placement, origin);
        }
    }
    const Course course = workshop.GetCourse(layout);
    // A trailer towed from the start is drawn from the rig, at the first waypoint's pose.
    // rig.trailer is used only in this case.
    if (const Rig& rig = course.front().rig; layout.towedAtStart) {
        brush.Stamp(bake::ReadPng(workshop.GetContentRoot() / rig.trailer->image),
                    rig.GetTrailerPose(course.front().waypoints.front().state));
    }
    for (const Stroke& stroke : course) {
        Points line;
        // Traces the car and not the trailer, with one line for each stroke of the course.
        for (const Waypoint& waypoint : stroke.waypoints)
            line.push_back(stroke.rig.GetCarPose(waypoint.state).at);
        brush.Stroke(line, brush.Colour(stroke.direction > 0 ? "sky" : "pink-10"), 5);
    }
    brush.Stroke(Ellipse(layout.vehicles.front().pose.at, {64, 64}), brush.Colour("sky"), 5, true);
    return image;
}

struct Thumbnail {
    std::string caption;
    bake::Image image;
};

Thumbnail MakeThumbnail(const Workshop& workshop, std::string caption, const bake::Image& picture) {
    const Vec room = kSheetCell - Vec{6, kCaptionHeight};
    // The smaller ratio fits the whole picture into 474 by 318 pixels without distorting it.
    const double scale = std::min(room.x / picture.GetWidth(), room.y / picture.GetHeight());
    const bake::Image image = MakeImage(room, 1);
    Brush brush(image, workshop.GetScenery());
    // Stamp draws in units and not pixels, so the density has to come back in. A picture of 1500
    // by 900 pixels at 0.75 is 2000 units wide; its scale is 474 / 1500 = 0.316, its zoom 0.237,
    // and 2000 * 0.237 = 474. The centre is divided by the zoom because cairo_scale applies to it
    // too.
    const double zoom = scale * picture.GetDensity();
    cairo_scale(brush.GetContext(), zoom, zoom);
    brush.Stamp(picture, {room * (0.5 / zoom)});
    return {std::move(caption), image};
}

void SaveSheets(const Workshop& workshop, const std::vector<Thumbnail>& thumbnails, const fs::path& stem) {
    constexpr std::size_t kPerSheet = kSheetColumns * kSheetRows;
    // 40 thumbnails make three sheets, numbered 01 to 03, the last with 8 on it. An empty list
    // makes none.
    for (std::size_t first = 0; first < thumbnails.size(); first += kPerSheet) {
        const Vec size{kSheetCell.x * kSheetColumns, kSheetCell.y * kSheetRows};
        const bake::Image sheet = MakeImage(size, 1);
        Brush brush(sheet, workshop.GetScenery());
        brush.Fill(Box{{size * 0.5}, size}, brush.Colour("plum_dark"));
        for (std::size_t i = 0; i < kPerSheet && first + i < thumbnails.size(); ++i) {
            // The middle of the cell's upper edge: thumbnail 5 is in column 1 and row 1, which
            // gives (1.5 * 480, 340) = (720, 340). Its picture is centred (340 + 22) / 2 = 181
            // below that, halfway between the caption strip and the cell's bottom.
            const Vec top{(static_cast<double>(i % kSheetColumns) + 0.5) * kSheetCell.x,
                          static_cast<double>(i / kSheetColumns) * kSheetCell.y};
            brush.Write(thumbnails[first + i].caption, {top + Vec{0, kCaptionHeight / 2}}, 13,
                        brush.Colour("white"));
            brush.Stamp(thumbnails[first + i].image, {top + Vec{0, (kSheetCell.y + kCaptionHeight) / 2}});
        }
        bake::WritePng(sheet, fmt::format("{}_{:02}.png", stem.string(), first / kPerSheet + 1));
    }
}

void LabelMap(Brush& brush, const Map& map) {
    for (const auto& [name, bay] : map.bays) {
        if (bay.number == 1) Label(brush, name, bay.box.pose.at, "navy");
    }
    // The line runs 50 units ahead to show the heading, and the label then covers its start.
    const auto mark = [&brush](const std::string& name, const Pose& pose, const char* colour) {
        brush.Stroke({pose.at, pose.Moved(50).at}, brush.Colour(colour), 4);
        Label(brush, name, pose.at, colour);
    };
    for (const auto& [name, spot] : map.spots) mark(name, spot, "green_dark");
    for (const auto& [name, gate] : map.gates) mark(name, gate.pose, "red");
    for (const auto& [name, block] : map.blocks) mark(name, block.pose, "gold_dark");
}

}  // namespace

void SaveOverviews(const Workshop& workshop, int first, int last, const fs::path& folder) {
    const std::vector<int> numbers = workshop.ListLevels(first, last);
    std::vector<Layout> layouts;
    layouts.reserve(numbers.size());
    for (const int number : numbers) layouts.push_back(workshop.GetLayout(number));
    // Shares its index with `numbers` and `layouts`. It has its full size before the jobs start,
    // and a level belongs to one map, so jobs write to different slots and need no lock.
    std::vector<Thumbnail> thumbnails(layouts.size());

    // By map, so that each background is read and scaled down once.
    const std::vector<std::string> maps = workshop.ListMaps();
    bake::ParallelFor(maps.size(), [&](std::size_t index) {
        std::optional<bake::Image> background;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const Map& map = *layouts[i].map;
            if (map.name != maps[index]) continue;
            // Loaded at the first level that uses this map, so a map without levels in the range
            // isn't read.
            if (!background) {
                background = MakeImage(map.size, kOverviewDensity);
                bake::Canvas(*background)
                    .Draw(bake::ReadPng(workshop.GetContentRoot() / GetBackgroundPath(map)), 0, 0);
            }
            const bake::Image overview = PaintOverview(workshop, layouts[i], *background);
            bake::WritePng(overview, folder / fmt::format("level_{:03}.png", numbers[i]));
            thumbnails[i] = MakeThumbnail(workshop, fmt::format("{}  {}", numbers[i], map.title), overview);
        }
    });
    SaveSheets(workshop, thumbnails, folder / "sheet");
}

void SaveMapPlans(const Workshop& workshop, const std::string& prefix, const fs::path& folder) {
    std::vector<std::string> names = workshop.ListMaps();
    std::erase_if(names, [&](const std::string& name) { return !name.starts_with(prefix); });
    std::vector<Thumbnail> thumbnails(names.size());
    // Shared by all the jobs; each MapPainter keeps its own copies of the tiles it gets.
    SurfaceTiles tiles(workshop.GetScenery());
    bake::ParallelFor(names.size(), [&](std::size_t i) {
        const Map& map = workshop.GetMap(names[i]);
        const bake::Image image = PaintMap(map, workshop.GetScenery(), tiles);
        // Draws onto the finished picture, so the names appear in both the file and the thumbnail.
        Brush brush(image, workshop.GetScenery());
        LabelMap(brush, map);
        bake::WritePng(image, folder / (map.name + ".png"));
        thumbnails[i] = MakeThumbnail(workshop, map.name, image);
    });
    SaveSheets(workshop, thumbnails, folder / "maps");
}

}  // namespace levelgen
