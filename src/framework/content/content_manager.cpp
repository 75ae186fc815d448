/*
 * Keeps one shared asset for each name. LoadAsset returns the entry it finds, or else reads the
 * file and enters the result; UnloadAsset takes the entry out before disposing the asset.
 */
#include "framework/content/content_manager.hpp"

#include "framework/files/bundle.hpp"

namespace framework {

std::shared_ptr<Asset> ContentManager::LoadAsset(std::string_view name, const char* suffix, Reader read) {
    if (const auto loaded = assets_.find(name); loaded != assets_.end()) return loaded->second;

    // A read that throws leaves no entry, so the name can be tried again.
    std::shared_ptr<Asset> asset = read(Bundle::Resolve(Locate(std::string(name) + suffix)));
    asset->SetName(std::string(name));
    OnAssetRead(asset);
    assets_.emplace(name, asset);
    OnLoaded(name);
    return asset;
}

bool ContentManager::UnloadAsset(std::string_view name) {
    const auto loaded = assets_.find(name);
    if (loaded == assets_.end()) return false;
    const auto entry = assets_.extract(loaded);  // `name` may be the asset's own
    entry.mapped()->Dispose();
    OnUnloaded(entry.key());
    return true;
}

// Starts from the front each time, because UnloadAsset removes the entry that an iterator would
// stand on.
void ContentManager::Unload() {
    while (!assets_.empty()) UnloadAsset(assets_.begin()->first);
}

std::string ContentManager::Locate(const std::string& fileName) const {
    return (std::filesystem::path(rootDirectory_) / fileName).string();
}

}  // namespace framework
