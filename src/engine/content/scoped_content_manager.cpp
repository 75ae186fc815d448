/*
 * Resolves content files against a first root and an optional second one, logs loads and unloads,
 * and disposes the recorded assets through weak pointers, so that the record itself keeps none of
 * them alive.
 */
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
    // Besides the named asset this drops entries whose object is gone, so dead pointers do not
    // pile up.
    std::erase_if(disposables_, [name](const std::weak_ptr<Asset>& recorded) {
        const std::shared_ptr<Asset> object = recorded.lock();
        return !object || object->GetName() == name;
    });
    log_.WriteLine(fmt::format("Unloaded {}", name));
}

void ScopedContentManager::Unload() {
    for (const std::weak_ptr<Asset>& recorded : disposables_) {
        if (const std::shared_ptr<Asset> object = recorded.lock()) object->Dispose();
    }
    // Must follow the disposal: once an asset's last holder lets go, its weak pointer cannot be
    // locked and the asset would be skipped.
    ForgetLoadedAssets();
    disposables_.clear();
}

}  // namespace engine
