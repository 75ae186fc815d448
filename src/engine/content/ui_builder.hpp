#pragma once

namespace pugi {
class xml_node;
}

namespace engine {

class LayoutLibrary;
class UiElement;

/// Applies the attributes of a layout file's element to the UI element made for it. Attributes that the
/// element's class does not know are ignored; a malformed list, colour or alignment throws.
namespace UiBuilder {

/// Name, tag, position, size, visibility, enabled state and opacity.
void ApplyCommonAttributes(UiElement& target, pugi::xml_node element);
/// The attributes of the target's own class. The library supplies the images.
void ApplyControlAttributes(const LayoutLibrary& library, UiElement& target, pugi::xml_node element);

}  // namespace UiBuilder
}  // namespace engine
