#pragma once

#include <memory>
#include <string_view>

#include "base/strings.hpp"
#include "engine/prelude.hpp"
#include "engine/ui/element_ref.hpp"
#include "framework/game/game_component.hpp"

namespace pugi {
class xml_node;
}

namespace engine {

class TextureAtlasManager;

/// Builds element trees from layout files and keeps the templates that they define.
///
///     <Screen name="menu">
///       <template type="Button" name="Card" image="card" font="label"><Label name="price"/></template>
///       <Button template="Card" position="20,40"><Label name="price" text="Free"/></Button>
///     </Screen>
///
/// Paths are relative to the content root. A file that is missing or malformed throws an error that names
/// it; an unknown control or template is logged and left out.
class LayoutLibrary : public GameComponent {
public:
    LayoutLibrary(Game& game, TextureAtlasManager& atlas);

    /// Builds the file's root element.
    std::shared_ptr<UiElement> Build(std::string_view path);
    /// Builds the root's children under `parent`. One named like a child that is there changes that child.
    void BuildInto(std::string_view path, UiElement& parent);
    /// Null for a template definition and for an element that could not be built.
    std::shared_ptr<UiElement> BuildElement(pugi::xml_node element, ElementRef parent);

    /// The prototype itself, to be cloned. Logs and answers null when there is none.
    std::shared_ptr<const UiElement> GetTemplate(std::string_view name) const;
    TextureAtlasManager& GetAtlas() const { return atlas_; }
    /// Forgets the templates.
    void Clear();
    void Dispose() override { Clear(); }

private:
    std::shared_ptr<UiElement> Obtain(pugi::xml_node element, std::string_view type, UiElement* parent) const;
    void BuildChildren(pugi::xml_node element, UiElement& parent);

    TextureAtlasManager& atlas_;
    StringMap<std::shared_ptr<UiElement>> templates_;
    int nesting_ = 0;
};

}  // namespace engine
