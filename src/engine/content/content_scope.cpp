/*
 * Passes texture requests under lower-cased names to a content manager that it owns. Loading and
 * unloading must form the same key, so both use ToLower. Dispose drops the manager, after which
 * loading throws and the other methods do nothing or return 0.
 */
#include "engine/content/content_scope.hpp"

#include <utility>

#include "base/strings.hpp"
#include "engine/core/debug_assert.hpp"
#include "framework/graphics/texture_2d.hpp"

namespace engine {

ContentScope::ContentScope(Game& game)
    : GameComponent(game), content_(std::make_unique<ScopedContentManager>(game)) {
    SetEnabled(false);
}

std::shared_ptr<Texture2D> ContentScope::LoadTexture(std::string_view name) {
    const std::string key = ToLower(name);
    if (!content_) throw ContentLoadError(key, "cannot be loaded after shutdown");
    std::shared_ptr<Texture2D> texture = content_->Load<Texture2D>(key);
    texture->SetName(key);
    return texture;
}

void ContentScope::UnloadTexture(std::string_view name) {
    const std::string key = ToLower(name);
    if (content_ && !content_->UnloadAsset(key)) DebugFail("The texture to unload is not loaded: " + key);
}

void ContentScope::SetFallbackRoot(std::string root) {
    if (content_) content_->SetFallbackRoot(std::move(root));
}

int ContentScope::GetLoadedAssetCount() const {
    return content_ ? static_cast<int>(content_->GetLoadedAssetCount()) : 0;
}

void ContentScope::Dispose() {
    if (content_) content_->Unload();
    // The null pointer left here is what the other methods test, and it lets Dispose run twice.
    content_.reset();
}

}  // namespace engine
