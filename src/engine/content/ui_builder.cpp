/*
 * Applies the attributes of a layout element to a control that already exists. Each attribute is
 * read as an optional value, and most setters run only when it is there, so that what the control
 * already has, for instance from a template, survives. Attributes shared by all elements and those
 * of a particular control are applied by two separate functions, neither of which calls the other.
 * The second picks the control's type at run time and looks up image names in the library's atlas
 * manager.
 */
#include "engine/content/ui_builder.hpp"

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/content/layout_library.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/content/xml_attribute_reader.hpp"
#include "engine/ui/controls/check_box.hpp"
#include "engine/ui/controls/color_panel.hpp"
#include "engine/ui/controls/image_button.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/label.hpp"

namespace engine::UiBuilder {
namespace {

/// One element's attributes as optional values.
class Attributes {
public:
    explicit Attributes(pugi::xml_node element) : element_(element) {}

    auto Text(const char* name) const { return Read<std::string>(name, XmlAttributeReader::TryReadString); }
    auto Integer(const char* name) const { return Read<int>(name, XmlAttributeReader::TryReadInt); }
    auto Number(const char* name) const { return Read<float>(name, XmlAttributeReader::TryReadFloat); }
    // The optional tells presence apart from the value: checked="false" yields a filled optional
    // holding false, so callers test the optional first and then dereference it.
    auto Flag(const char* name) const { return Read<bool>(name, XmlAttributeReader::TryReadBool); }
    auto Tint(const char* name) const { return Read<Color>(name, XmlAttributeReader::TryReadColor); }

    /// One attribute that lists exactly two numbers.
    std::optional<Vector2> Pair(const char* name) const {
        std::vector<int> values;
        // The list must have exactly two entries: "20,40" gives a vector, while "20" or "20,40,60"
        // counts as absent.
        if (XmlAttributeReader::ReadIntList(element_, name, values) != 2) return std::nullopt;
        return Vector2(values[0], values[1]);
    }

    /// Two attributes that only count together.
    std::optional<Vector2> Pair(const char* firstName, const char* secondName) const {
        const auto first = Integer(firstName);
        const auto second = Integer(secondName);
        // With x but no y the result is empty, so half a pair never moves or resizes the element.
        return first && second ? std::optional(Vector2(*first, *second)) : std::nullopt;
    }

    // The caller picks the enum, as labels and buttons use different ones. Any enum with Near,
    // Centre and Far will do.
    template <class Alignment>
    std::optional<Alignment> HorizontalAlignment() const {
        return ReadAlignment<Alignment>("align", "left", "right");
    }
    template <class Alignment>
    std::optional<Alignment> VerticalAlignment() const {
        return ReadAlignment<Alignment>("valign", "top", "bottom");
    }

    /// Null when the attribute is absent or names no region.
    TextureRegionPtr Region(const TextureAtlasManager& atlas, const char* name) const {
        // Callers cannot tell a missing attribute from an unknown name here; where they must, they
        // read the text and ask the atlas themselves, as ApplyToImage does.
        const auto regionName = Text(name);
        return regionName ? atlas.GetRegion(*regionName) : nullptr;
    }

    // Unlike the other readers this gives a plain number, in whole degrees, with 0 for an absent
    // attribute.
    float RotationDegrees() const { return static_cast<float>(Integer("rotation").value_or(0)); }

private:
    // Turns the readers' style, a bool result and an output parameter, into an optional. The value
    // is passed on only when the reader reports success, so a default never looks like something
    // from the file.
    template <class T, class Reader>
    std::optional<T> Read(const char* name, Reader reader) const {
        T value{};
        return reader(element_, name, value) ? std::optional(value) : std::nullopt;
    }

    // Both axes share the middle word and differ in the outer ones: "left" and "top" both mean
    // Near, "right" and "bottom" both mean Far.
    template <class Alignment>
    std::optional<Alignment> ReadAlignment(const char* name, const char* nearWord,
                                           const char* farWord) const {
        Alignment value{};
        const bool present = XmlAttributeReader::TryReadEnum(
            element_, name, value,
            {{nearWord, Alignment::Near}, {"centre", Alignment::Centre}, {farWord, Alignment::Far}});
        return present ? std::optional(value) : std::nullopt;
    }

    // A pugixml node is a light handle into its document, so copying it is cheap, but the document
    // must outlive this object.
    pugi::xml_node element_;
};

void ApplyColor(UiElement& target, const Attributes& attributes) {
    if (const auto color = attributes.Tint("color")) target.SetColor(*color);
}

// A template because labels and buttons are handled alike here; the control only needs SetFont and
// SetText.
template <class Control>
void ApplyFontAndText(Control& control, const Attributes& attributes) {
    if (const auto font = attributes.Text("font")) control.SetFont(*font);
    if (const auto text = attributes.Text("text")) control.SetText(*text);
}

// Shared by check boxes and buttons. A name that the atlas does not know leaves the present image
// in place.
template <class Control>
void ApplyStateImages(Control& control, const Attributes& attributes, const TextureAtlasManager& atlas) {
    if (const auto region = attributes.Region(atlas, "image")) control.SetImage(region);
    if (const auto region = attributes.Region(atlas, "pressedImage")) control.SetPressedImage(region);
}

void ApplyToCheckBox(CheckBox& box, const Attributes& attributes, const TextureAtlasManager& atlas) {
    ApplyStateImages(box, attributes, atlas);
    if (const auto region = attributes.Region(atlas, "checkImage")) box.SetCheckMarkImage(region);
    if (const auto checked = attributes.Flag("checked")) box.SetChecked(*checked);
}

void ApplyToLabel(Label& label, const Attributes& attributes) {
    ApplyFontAndText(label, attributes);
    if (const auto x = attributes.HorizontalAlignment<TextAlignment>()) label.SetHorizontalAlignment(*x);
    if (const auto y = attributes.VerticalAlignment<TextAlignment>()) label.SetVerticalAlignment(*y);
    if (const auto wrap = attributes.Flag("wrap")) label.SetWordWrap(*wrap);
    ApplyColor(label, attributes);
    if (const auto color = attributes.Tint("disabledColor")) label.SetDisabledColor(*color);
    if (const auto spacing = attributes.Integer("lineSpacing")) label.SetLineSpacing(*spacing);
}

void ApplyToImage(ImageElement& image, const Attributes& attributes, const TextureAtlasManager& atlas) {
    ApplyColor(image, attributes);
    image.SetRotationDegrees(attributes.RotationDegrees());
    // The lookup result is passed on even when it is null, so an unknown name replaces the present
    // region with none, while an absent attribute keeps it.
    if (const auto regionName = attributes.Text("texture")) image.SetRegion(atlas.GetRegion(*regionName));
}

void ApplyToButton(ImageButton& button, const Attributes& attributes, const TextureAtlasManager& atlas) {
    button.SetRotationDegrees(attributes.RotationDegrees());
    // The same align and valign words as for labels, but read into the button's own alignment
    // type.
    if (const auto x = attributes.HorizontalAlignment<ContentAlignment>()) button.SetContentAlignmentX(*x);
    if (const auto y = attributes.VerticalAlignment<ContentAlignment>()) button.SetContentAlignmentY(*y);
    ApplyFontAndText(button, attributes);
    ApplyStateImages(button, attributes, atlas);
    if (const auto region = attributes.Region(atlas, "disabledImage")) button.SetDisabledImage(region);
}

}  // namespace

void ApplyCommonAttributes(UiElement& target, pugi::xml_node element) {
    const Attributes attributes(element);
    if (const auto name = attributes.Text("name")) target.SetName(*name);
    if (const auto tag = attributes.Text("tag")) target.SetTag(*tag);
    if (const auto position = attributes.Pair("position")) target.SetPosition(*position);
    if (const auto size = attributes.Pair("size")) target.SetSize(*size);
    // Comes after the combined form, so the separate attributes win: position="20,40" with x="5"
    // and y="6" ends at 5,6. With x alone the position stays at 20,40.
    if (const auto position = attributes.Pair("x", "y")) target.SetPosition(*position);
    if (const auto size = attributes.Pair("width", "height")) target.SetSize(*size);
    if (const auto visible = attributes.Flag("visible")) target.SetVisible(*visible);
    if (const auto enabled = attributes.Flag("enabled")) target.SetEnabled(*enabled);
    if (const auto opacity = attributes.Number("opacity")) target.SetOpacity(*opacity);
}

// Leaves name, position and the other common attributes to ApplyCommonAttributes, which the caller
// has to run as well. A control of none of the tested types is left unchanged.
void ApplyControlAttributes(const LayoutLibrary& library, UiElement& target, pugi::xml_node element) {
    const Attributes attributes(element);
    const TextureAtlasManager& atlas = library.GetAtlas();
    // The first cast that succeeds decides. A class derived from one of these types must be tested
    // before its base, or its own branch is never reached.
    if (dynamic_cast<ColorPanel*>(&target)) {
        ApplyColor(target, attributes);
    } else if (auto* box = dynamic_cast<CheckBox*>(&target)) {
        ApplyToCheckBox(*box, attributes, atlas);
    } else if (auto* label = dynamic_cast<Label*>(&target)) {
        ApplyToLabel(*label, attributes);
    } else if (auto* image = dynamic_cast<ImageElement*>(&target)) {
        ApplyToImage(*image, attributes, atlas);
    } else if (auto* button = dynamic_cast<ImageButton*>(&target)) {
        ApplyToButton(*button, attributes, atlas);
    }
}

}  // namespace engine::UiBuilder
