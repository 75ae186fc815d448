/*
 * Turns the baked object templates from XML into a map of vehicle models and tells which of them
 * are catalogue cars. Each child of the root becomes one model, whose size is worked out from its
 * outline, and that size later decides which catalogue car is the largest.
 */
#include "levelgen/level/fleet.hpp"

#include <cctype>
#include <stdexcept>

#include "bake/core/xml_source.hpp"

namespace levelgen {
namespace {

namespace format = game::level_format;

/// A template's speed is in units a frame.
constexpr double kFramesPerSecond = 60;

VehicleModel ReadModel(pugi::xml_node element) {
    const pugi::xml_node geometry = element.child(format::kGeometryElement);
    VehicleModel model{.name = element.attribute(format::kName).value(),
                       .image = element.attribute(format::kImage).value(),
                       .frontAxle = geometry.attribute(format::kFrontAxle).as_double(),
                       .rearAxle = geometry.attribute(format::kRearAxle).as_double(),
                       .hitch = geometry.attribute(format::kHitchOffset).as_double(),
                       .topSpeed = geometry.attribute(format::kValue).as_double() * kFramesPerSecond,
                       .isTrailer = std::string_view(element.name()) == format::kTrailerElement,
                       .vehicleClass = geometry.attribute(format::kOptionA).value(),
                       .colour = geometry.attribute(format::kOptionB).value()};
    for (const pugi::xml_node point : element.children(format::kOutlineElement)) {
        const Vec at{point.attribute(format::kX).as_double(), point.attribute(format::kY).as_double()};
        model.outline.push_back(at);
        // The box is centred on the sprite, so the farther side counts twice: with x from -40 to
        // 50 the length is 100, not 90.
        model.size = {std::max(model.size.x, 2 * std::abs(at.x)), std::max(model.size.y, 2 * std::abs(at.y))};
    }
    return model;
}

}  // namespace

Fleet LoadFleet(const std::filesystem::path& contentRoot) {
    const bake::XmlSource source(contentRoot / format::kTemplateFolder / format::kObjectTemplateFile);
    Fleet fleet;
    for (const pugi::xml_node element : source.GetRoot().children()) {
        VehicleModel model = ReadModel(element);
        // A later element with the same name replaces the earlier one.
        fleet[model.name] = std::move(model);
    }
    return fleet;
}

bool IsCatalogueCar(const VehicleModel& model) {
    const std::string_view prefix = format::kCarIdPrefix;
    // For a name that is just the prefix, the index reads the string's terminating null, which is
    // no digit, so the result is false.
    return model.name.starts_with(prefix) &&
           std::isdigit(static_cast<unsigned char>(model.name[prefix.size()]));
}

const VehicleModel& GetLargestCatalogueCar(const Fleet& fleet) {
    const VehicleModel* largest = nullptr;
    for (const auto& [name, model] : fleet) {
        if (!IsCatalogueCar(model)) continue;
        // The area decides, so 100 by 50 beats 120 by 40. On a tie the first in name order stays.
        if (!largest || model.size.x * model.size.y > largest->size.x * largest->size.y) largest = &model;
    }
    if (!largest) throw std::runtime_error("the object templates hold no catalogue car");
    return *largest;
}

}  // namespace levelgen
