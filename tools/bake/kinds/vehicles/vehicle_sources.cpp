/*
 * Builds vehicles by stacking layers of settings and drawings read from XML. StyleBook loads the
 * defaults, colours and styles first, then AddVehicles looks them up for single vehicles and for
 * fleets. Overlay settles both precedence and painting order, so a change there affects every
 * vehicle.
 */
#include "bake/kinds/vehicles/vehicle_sources.hpp"

#include <fmt/format.h>

#include <map>
#include <sstream>

#include "bake/core/source_files.hpp"
#include "bake/core/svg_builder.hpp"
#include "bake/core/xml_source.hpp"

namespace bake {
namespace {

constexpr const char* kStylesFile = "styles.xml";

/// Some of a vehicle's settings and drawing.
struct Layer {
    Variables settings;
    std::string drawing;
};

// All attributes become settings, including name, like and bare; the child elements are kept as
// raw markup for the drawing.
Layer ReadLayer(pugi::xml_node element) {
    Layer layer;
    for (const auto attribute : element.attributes()) layer.settings[attribute.name()] = attribute.value();
    std::ostringstream drawing;
    for (const auto child : element.children()) child.print(drawing, "", pugi::format_raw);
    // In a group, so that a <let> in one layer does not reach the next.
    layer.drawing = "<g>" + drawing.str() + "</g>";
    return layer;
}

/// `top` with whatever it leaves open taken from `under`, and drawn over it unless it asks to be `bare`.
Layer Overlay(Layer top, const Layer& under) {
    // Erasing the flag limits it to one step. A vehicle's own bare drops the style's drawing but
    // keeps the colour's. A bare that comes from the style is inserted below, after this test, and
    // so drops the colour's drawing in the next step.
    if (top.settings.erase("bare") == 0) top.drawing.insert(0, under.drawing);
    // insert skips keys that are present, which lets the upper layer win.
    top.settings.insert(under.settings.begin(), under.settings.end());
    return top;
}

class StyleBook {
public:
    explicit StyleBook(const std::filesystem::path& file) {
        const XmlSource source(file);
        // The root's children are the colours and styles themselves, so just its attributes serve
        // as defaults.
        defaults_.settings = ReadLayer(source.GetRoot()).settings;
        for (const auto colour : source.GetRoot().children("colour")) {
            colours_[source.Require(colour, "name")] = ReadLayer(colour);
        }
        for (const auto style : source.GetRoot().children("style")) {
            Layer layer = ReadLayer(style);
            if (const auto like = style.attribute("like")) {
                // Find sees the styles read so far, so a style must stand below the one it is
                // like.
                layer = Overlay(layer, Find(styles_, like.value(), source.Locate(style)));
            }
            styles_[source.Require(style, "name")] = std::move(layer);
        }
    }

    const std::map<std::string, Layer>& GetColours() const { return colours_; }

    VehicleDesign Build(Layer own, const SourceLocation& where) const {
        const Layer& style = Find(styles_, own.settings["style"], where);
        const Layer& colour = Find(colours_, own.settings["colour"], where);
        // Works from the top layer down: a paint set on the vehicle beats the style's, which beats
        // the colour's. Drawings stack the other way, with the vehicle's own on top.
        Layer whole = Overlay(Overlay(Overlay(std::move(own), style), colour), defaults_);
        return {std::move(whole.settings), std::move(whole.drawing), where};
    }

private:
    static const Layer& Find(const std::map<std::string, Layer>& layers, const std::string& name,
                             const SourceLocation& where) {
        const auto found = layers.find(name);
        if (found == layers.end())
            throw SourceError(where, fmt::format("no style or colour is called '{}'", name));
        return found->second;
    }

    Layer defaults_;
    std::map<std::string, Layer> colours_;
    std::map<std::string, Layer> styles_;
};

// A fleet gives each listed style in every colour: two styles and five colours make ten vehicles,
// with names such as van_red.
void AddVehicles(const XmlSource& source, const StyleBook& book, std::vector<VehicleDesign>& vehicles) {
    for (const auto fleet : source.GetRoot().children("fleet")) {
        for (const std::string& style : SplitWords(source.Require(fleet, "styles"))) {
            for (const auto& [colour, paint] : book.GetColours()) {
                const Variables own = {
                    {"name", fmt::format("{}_{}", style, colour)}, {"style", style}, {"colour", colour}};
                vehicles.push_back(book.Build({own, ""}, source.Locate(fleet)));
            }
        }
    }
    for (const auto vehicle : source.GetRoot().children("vehicle")) {
        // Checked before Build, because Overlay would otherwise fill a missing name with the
        // style's.
        source.Require(vehicle, "name");
        vehicles.push_back(book.Build(ReadLayer(vehicle), source.Locate(vehicle)));
    }
}

}  // namespace

std::vector<VehicleDesign> ReadVehicles(const std::filesystem::path& sourceDir) {
    const std::filesystem::path folder = sourceDir / "vehicles";
    const auto files = ListSources(folder, ".xml");
    // A folder without sources is no error, and the styles file is then not opened.
    if (files.empty()) return {};

    const StyleBook book(folder / kStylesFile);
    std::vector<VehicleDesign> vehicles;
    for (const auto& file : files) AddVehicles(XmlSource(file), book, vehicles);
    return vehicles;
}

}  // namespace bake
