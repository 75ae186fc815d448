/*
 * Shows one sprite cut from a template's image. Opacity and visibility are kept in the node
 * itself, not copied here, so what others change through GetNode is what the getters report.
 */
#include "game/entities/views/entity_view.hpp"

#include "engine/scene/nodes/sprite_node.hpp"
#include "game/core/level/layer_set.hpp"
#include "game/entities/vehicle/car_view.hpp"
#include "game/entities/views/level_nodes.hpp"

namespace game {

EntityView& EntityView::Add(Entity& entity, const SpriteTemplate& definition) {
    return AddTo<EntityView, CarView>(entity, definition);
}

EntityView::EntityView(const SpriteTemplate& definition)
    : EntityComponent(Key),
      sprite_(
          std::make_shared<SpriteNode>(LevelNodes::CutRegion(definition.image, definition.GetSourceRect()))) {
    sprite_->SetName(definition.name);
}

float EntityView::GetOpacity() const {
    return sprite_->GetAlpha();
}

void EntityView::SetOpacity(float opacity) {
    sprite_->SetAlpha(opacity);
}

bool EntityView::IsVisible() const {
    return sprite_->IsVisible();
}

void EntityView::SetVisible(bool visible) {
    sprite_->SetVisible(visible);
}

void EntityView::SetLayer(LevelLayer layer) {
    LevelNodes::GetLayers().AddWithOrder(sprite_, layer, true);
}

// Hides and detaches the node but does not reset sprite_, so the reference from GetNode stays
// valid as long as the component exists.
void EntityView::Dispose() {
    LevelNodes::Retire(sprite_.get());
}

}  // namespace game
