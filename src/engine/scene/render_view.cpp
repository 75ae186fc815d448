/*
 * Unregisters a view as it is destroyed, unless the `GraphicsUtility` service pointer is null.
 */
#include "engine/scene/render_view.hpp"

#include "engine/core/engine_services.hpp"
#include "engine/scene/graphics_utility.hpp"

namespace engine {

IRenderView::~IRenderView() {
    if (EngineServices::GraphicsUtility) EngineServices::GraphicsUtility->RemoveView(this);
}

}  // namespace engine
