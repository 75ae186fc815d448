#include "engine/content/scoped_content_manager.hpp"

#include <fmt/format.h>

#include "engine/core/logging/static_registry.hpp"
#include "framework/files/bundle.hpp"
#include "framework/game/game.hpp"

namespace engine {

ScopedContentManager::ScopedContentManager(Game& game)
    : ContentManager(game.GetContent().GetRootDirectory()),
      log_(StaticRegistry::GetLogger<TypeLogger<ScopedContentManager>>()) {}

std::string ScopedContentManager::Locate(const std::string& fileName) const {
    std::string primary = ContentManager::Locate(fileName);
    if (fallbackRoot_.empty() || Bundle::Exists(primary)) return primary;
    return fallbackRoot_ + "/" + fileName;
}

void ScopedContentManager::OnLoaded(std::string_view name) {
    log_.WriteLine(fmt::format("Loaded {}", name));
}

void ScopedContentManager::OnUnloaded(std::string_view name) {
    log_.WriteLine(fmt::format("Unloaded {}", name));
}

}  // namespace engine
