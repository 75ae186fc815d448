// Vehicles: a picture each, the object template file, and a contact sheet that shows their shapes over their
// pictures.

#include <fmt/format.h>

#include <numbers>
#include <span>

#include "bake/core/bakery.hpp"
#include "bake/core/svg.hpp"
#include "bake/kinds/vehicles/vehicle_sources.hpp"
#include "base/strings.hpp"
#include "game/core/level/level_format.hpp"

namespace bake {
namespace {

namespace spelling = game::level_format;

constexpr double kSheetZoom = 2;

/// The game's spelling of the class or colour that a setting names.
std::string SpellOption(const VehicleDesign& vehicle, const char* setting,
                        std::span<const std::string_view> names) {
    const std::string& word = vehicle.GetText(setting);
    for (const std::string_view name : names) {
        // Returns the spelling from the list, not the setting's: a setting "red" becomes "Red" if
        // the list has it so.
        if (base::EqualsIgnoreCase(name, word)) return std::string(name);
    }
    throw SourceError(vehicle.GetSource(), fmt::format("the game has no {} '{}'", setting, word));
}

void SetPoint(pugi::xml_node element, BodyPoint point) {
    element.append_attribute(spelling::kX) = point.x;
    element.append_attribute(spelling::kY) = point.y;
}

void AddAttachPoint(pugi::xml_node object, std::string_view name, BodyPoint point) {
    auto element = object.append_child(spelling::kAttachElement);
    // A string_view need not end in a null character, which pugixml expects, so the name goes
    // through a string.
    element.append_attribute(spelling::kName) = std::string(name).c_str();
    SetPoint(element, point);
}

// Each setting in the table has to exist, for a trailer as well, because GetNumber throws on a
// missing one. The values are rounded to whole units on the way, and both axles share one track.
void AddGeometry(pugi::xml_node object, const VehicleDesign& vehicle) {
    static constexpr std::pair<const char*, const char*> kNumbers[] = {{spelling::kFrontAxle, "frontAxle"},
                                                                       {spelling::kFrontTrack, "track"},
                                                                       {spelling::kRearAxle, "rearAxle"},
                                                                       {spelling::kRearTrack, "track"},
                                                                       {spelling::kValue, "speed"},
                                                                       {spelling::kHitchOffset, "hitch"},
                                                                       {spelling::kWheelSizeX, "wheelLength"},
                                                                       {spelling::kWheelSizeY, "wheelWidth"}};
    auto geometry = object.append_child(spelling::kGeometryElement);
    for (const auto& [attribute, setting] : kNumbers)
        geometry.append_attribute(attribute) = vehicle.GetNumber(setting);
    geometry.append_attribute(spelling::kType) = vehicle.GetText("model").c_str();
    geometry.append_attribute(spelling::kEngine) = vehicle.GetText("engine").c_str();
    // The temporary string lives until the end of the statement, and pugixml copies the text by
    // then.
    geometry.append_attribute(spelling::kOptionA) =
        SpellOption(vehicle, "group", spelling::kVehicleClassNames).c_str();
    geometry.append_attribute(spelling::kOptionB) =
        SpellOption(vehicle, "colour", spelling::kVehicleColorNames).c_str();
}

// Writes one vehicle's element. The width and height are the picture's, margins included, while
// the outline, lamps and exhausts describe the body, measured from its middle.
void AddTemplate(pugi::xml_node root, const VehicleDesign& vehicle, const Picture& picture) {
    auto object =
        root.append_child(vehicle.IsTrailer() ? spelling::kTrailerElement : spelling::kObjectElement);
    object.append_attribute(spelling::kName) = picture.name.c_str();
    object.append_attribute(spelling::kImage) =
        fmt::format("{}/{}.png", picture.folder, picture.name).c_str();
    // Vehicles that differ just in colour share this tag.
    object.append_attribute(spelling::kObjectTag) = vehicle.GetText("style").c_str();
    SetPoint(object, {0, 0});
    object.append_attribute(spelling::kWidth) = picture.width;
    object.append_attribute(spelling::kHeight) = picture.height;
    AddGeometry(object, vehicle);

    // One element per corner, in the order of GetOutline, which carries the clockwise direction
    // into the file.
    for (const BodyPoint corner : vehicle.GetOutline())
        SetPoint(object.append_child(spelling::kOutlineElement), corner);
    const auto lamps = vehicle.GetLamps();
    const std::size_t firstLamp = vehicle.IsTrailer() ? 2 : 0;  // a trailer has no headlamps
    // Starting at 2 rather than shortening the list keeps the index in step with the anchor names:
    // 2 and 3 are the rear lamps in both arrays.
    for (std::size_t i = firstLamp; i < lamps.size(); ++i)
        AddAttachPoint(object, spelling::kLampAnchors[i], lamps[i]);
    const auto exhausts = vehicle.GetExhausts();
    // The anchor names pair with the pipes by position, so the first one belongs to the right-hand
    // pipe.
    for (std::size_t i = 0; i < exhausts.size(); ++i)
        AddAttachPoint(object, spelling::kExhaustAnchors[i], exhausts[i]);
}

// Reads the vehicles, draws them in parallel, then hands over the pictures and one template file
// for them all. Without vehicles it adds nothing, not even an empty template file.
void Plan(Bakery& bakery) {
    const std::vector<VehicleDesign> vehicles = ReadVehicles(bakery.sourceDir);
    if (vehicles.empty()) return;

    std::vector<Picture> pictures(vehicles.size());
    // The list has its full size beforehand and each task writes its own slot, so no lock is
    // needed and the order does not depend on the threads.
    ParallelFor(vehicles.size(), [&](std::size_t i) { pictures[i] = vehicles[i].Draw(bakery.art); });

    pugi::xml_document templates;
    const auto root = templates.append_child(spelling::kObjectRoot);
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        // The template takes its name, folder and size from the picture, so it has to be written
        // before the picture is moved away.
        AddTemplate(root, vehicles[i], pictures[i]);
        bakery.AddPicture(std::move(pictures[i]));
    }
    bakery.AddFile(
        fmt::format("{}/{}/{}", kContentRoot, spelling::kTemplateFolder, spelling::kObjectTemplateFile),
        ToText(templates));
}

// Adds the two wheels of an axle to the path, centred on the axle and half a track to either side.
// A track of 32 and a width of 6 put one wheel between y 13 and 19. Dividing by 2.0 keeps the half
// unit of an odd track.
void TraceWheels(cairo_t* canvas, const VehicleDesign& vehicle, const char* axle) {
    const double length = vehicle.GetNumber("wheelLength");
    const double width = vehicle.GetNumber("wheelWidth");
    for (const int side : {-1, 1}) {
        const double y = side * vehicle.GetNumber("track") / 2.0;
        cairo_rectangle(canvas, vehicle.GetNumber(axle) - length / 2, y - width / 2, length, width);
    }
}

void TraceDot(cairo_t* canvas, BodyPoint point) {
    // Without a new sub-path cairo would draw a line from the previous dot or wheel to the start
    // of this arc.
    cairo_new_sub_path(canvas);
    cairo_arc(canvas, point.x, point.y, 1.2, 0, 2 * std::numbers::pi);
}

/// The outline in magenta; wheels, lamps, exhausts and hitch in cyan.
void DrawShape(const Image& image, const VehicleDesign& vehicle) {
    const Canvas canvas(image);
    // Moves the origin to the middle of the picture, so that the body's coordinates can be used as
    // they are.
    cairo_translate(canvas, vehicle.GetPictureWidth() / 2.0, vehicle.GetPictureHeight() / 2.0);
    cairo_set_line_width(canvas, 0.6);
    // With no current point yet, the first cairo_line_to acts as a move.
    for (const BodyPoint corner : vehicle.GetOutline()) cairo_line_to(canvas, corner.x, corner.y);
    cairo_close_path(canvas);
    cairo_set_source_rgb(canvas, 1, 0, 1);
    // Stroking also clears the path, so the outline is not drawn again in cyan below.
    cairo_stroke(canvas);

    // A trailer has wheels on its rear axle alone.
    if (!vehicle.IsTrailer()) TraceWheels(canvas, vehicle, "frontAxle");
    TraceWheels(canvas, vehicle, "rearAxle");
    for (const BodyPoint lamp : vehicle.GetLamps()) TraceDot(canvas, lamp);
    for (const BodyPoint exhaust : vehicle.GetExhausts()) TraceDot(canvas, exhaust);
    TraceDot(canvas, {vehicle.GetNumber("hitch"), 0});
    cairo_set_source_rgb(canvas, 0, 1, 1);
    cairo_stroke(canvas);
}

// Reads and draws the vehicles afresh, since Plan has moved its pictures away. The shapes are
// painted on these images and so do not reach the bundle's pictures.
void WriteSheets(const Bakery& bakery, const std::filesystem::path& dir) {
    ContactSheet sheet(kSheetZoom);
    for (const VehicleDesign& vehicle : ReadVehicles(bakery.sourceDir)) {
        const Image image = Render(vehicle.Draw(bakery.art));
        DrawShape(image, vehicle);
        sheet.Add(vehicle.GetName(), image);
    }
    sheet.Write(dir / "vehicle_shapes");
}

// An object at namespace scope, so its constructor receives both functions during start-up and
// main need not name this kind.
const Kind kVehicles("vehicles", Plan, WriteSheets);

}  // namespace
}  // namespace bake
