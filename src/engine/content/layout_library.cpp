/*
 * Builds trees of UI elements from layout XML and keeps the templates that the files define. Build
 * and BuildInto enter the recursion between BuildElement and BuildChildren, in which Obtain finds,
 * clones or creates the control for an XML element before its attributes and children are applied.
 * Templates stay across files until Clear, and one must be built before an element refers to it.
 */
#include "engine/content/layout_library.hpp"

#include <fmt/core.h>

#include <pugixml.hpp>
#include <stdexcept>

#include "engine/content/content_files.hpp"
#include "engine/content/ui_builder.hpp"
#include "engine/core/debug_assert.hpp"
#include "engine/ui/ui_host.hpp"

namespace engine {
namespace {

/// Both the element that defines a template and the attribute that refers to one.
constexpr const char* kTemplate = "template";
constexpr const char* kType = "type";
constexpr const char* kName = "name";
/// Far beyond any real screen; it only keeps a broken file from overflowing the stack.
constexpr int kMaxNesting = 64;

}  // namespace

LayoutLibrary::LayoutLibrary(Game& game, TextureAtlasManager& atlas) : GameComponent(game), atlas_(atlas) {
    SetEnabled(false);
}

UiElementPtr LayoutLibrary::Build(std::string_view path) {
    UiElementPtr built;
    ContentFiles::ReadXml(path, [&](pugi::xml_node root) { built = BuildElement(root, nullptr); });
    return built;
}

void LayoutLibrary::BuildInto(std::string_view path, UiElement& parent) {
    ContentFiles::ReadXml(path, [&](pugi::xml_node root) { BuildChildren(root, parent); });
}

UiElementPtr LayoutLibrary::BuildElement(pugi::xml_node element, ElementRef parent) {
    const bool definesTemplate = std::string_view(element.name()) == kTemplate;
    // A template element without a type builds nothing, and its children are skipped with it.
    if (definesTemplate && !element.attribute(kType)) return nullptr;

    // A prototype never joins the tree, nor takes over one of its elements.
    UiElementPtr built = definesTemplate ? Obtain(element, element.attribute(kType).value(), nullptr)
                                         : Obtain(element, element.name(), parent.Get());
    if (!built) return nullptr;
    UiBuilder::ApplyCommonAttributes(*built, element);
    UiBuilder::ApplyControlAttributes(*this, *built, element);
    BuildChildren(element, *built);

    if (!definesTemplate) return built;
    // Stored only now, with attributes and children in place, so that clones start from the
    // finished element. A later template of the same name replaces this one.
    templates_[built->GetName()] = built;
    return nullptr;
}

UiElementPtr LayoutLibrary::Obtain(pugi::xml_node element, std::string_view type, UiElement* parent) const {
    UiElementPtr result;
    // A template reference takes precedence over the element's type. An unknown template leaves
    // result null, and BuildElement then skips the whole element.
    if (const pugi::xml_attribute reference = element.attribute(kTemplate)) {
        if (const auto prototype = GetTemplate(reference.value())) result = prototype->Clone();
    } else {
        const std::string_view name = element.attribute(kName).value();
        // A named direct child that the parent already has is reused, so BuildInto can change
        // existing controls in place.
        if (parent && !name.empty()) result = parent->FindDirectChild(name);
        if (!result) result = UiHost::CreateControl(type);
    }
    if (result) result->SetParent(parent);
    return result;
}

void LayoutLibrary::BuildChildren(pugi::xml_node element, UiElement& parent) {
    // Counts the BuildChildren calls now running: 64 levels pass and the 65th throws.
    if (nesting_ >= kMaxNesting) throw std::runtime_error("the layout's elements are nested too deeply");
    ++nesting_;
    // Lowers the count on leaving by an exception too, so a failed file takes no depth from the
    // next one.
    const Subscription leave = Subscription::OnReset([this] { --nesting_; });
    for (const pugi::xml_node child : element.children()) {
        // Text and comments are nodes as well, hence the type test. The returned pointer can be
        // dropped because Obtain has already set the parent.
        if (child.type() == pugi::node_element) BuildElement(child, parent);
    }
}

std::shared_ptr<const UiElement> LayoutLibrary::GetTemplate(std::string_view name) const {
    const auto found = templates_.find(name);
    if (found != templates_.end()) return found->second;
    DebugFail(fmt::format("There is no layout template '{}'", name));
    return nullptr;
}

void LayoutLibrary::Clear() {
    templates_.clear();
}

}  // namespace engine
