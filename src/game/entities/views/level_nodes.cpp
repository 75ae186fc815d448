#include "game/entities/views/level_nodes.hpp"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/format_text.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/content/texture_cache.hpp"
#include "engine/core/engine_services.hpp"
#include "engine/scene/nodes/sprite_node.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/level/layer_set.hpp"

namespace game::LevelNodes {

LayerSet& GetLayers() {
    LayerSet* layers = GameManager::Instance->GetLevelData().GetLayers();
    if (!layers) throw std::logic_error("A level object is shown before the level has layers");
    return *layers;
}

bool IsNight() {
    return GameManager::Instance->GetLevelData().overlayEnabled;
}

TextureRegionPtr GetRegion(std::string_view name) {
    return EngineServices::TextureAtlasManager->GetRegion(name);
}

std::vector<TextureRegionPtr> GetFrames(std::string_view nameFormat, int count) {
    std::vector<TextureRegionPtr> frames;
    frames.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int i = 0; i < count; ++i) frames.push_back(GetRegion(FormatText(nameFormat, i)));
    return frames;
}

std::vector<TextureRegionPtr> GetFrames(const NameFamily& family) {
    std::vector<TextureRegionPtr> frames;
    for (int i = family.first; i <= family.last; ++i)
        frames.push_back(GetRegion(FormatText(family.format, i)));
    return frames;
}

namespace {

/// The texture cache's regions of the images that CutRegion has loaded.
std::map<std::string, std::weak_ptr<TextureRegion>, std::less<>>& GetCutImages() {
    static std::map<std::string, std::weak_ptr<TextureRegion>, std::less<>> images;
    return images;
}

}  // namespace

TextureRegionPtr CutRegion(std::string_view image, const Rectangle& source) {
    const TextureRegionPtr whole = EngineServices::TextureCache->GetRegion(image);
    GetCutImages().insert_or_assign(std::string(image), whole);
    return std::make_shared<TextureRegion>(whole->GetTexture(), source);
}

void ReleaseCutImages() {
    for (const auto& [image, cached] : GetCutImages()) {
        // Gone already when the cache has been emptied.
        const TextureRegionPtr region = cached.lock();
        if (!region) continue;
        // Nothing else holds it when the region is the cache's and this one's, and the texture the region's
        // and the content manager's: a menu that shows a car keeps its picture.
        if (region.use_count() == 2 && region->GetTexture().use_count() == 2)
            EngineServices::TextureCache->Unload(image);
    }
    GetCutImages().clear();
}

std::shared_ptr<SpriteNode> CreateGlow(std::string_view regionName) {
    auto glow = std::make_shared<SpriteNode>(GetRegion(regionName));
    glow->SetBlendState(&LayerSet::SharedBlendState);
    return glow;
}

void Retire(DisplayNode* node) {
    if (!node) return;
    node->SetVisible(false);
    node->SetParent(nullptr);
}

}  // namespace game::LevelNodes
