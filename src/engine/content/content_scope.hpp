#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/scoped_content_manager.hpp"
#include "engine/content/texture_source.hpp"
#include "engine/prelude.hpp"
#include "framework/game/game_component.hpp"

namespace engine {

/// Loads the textures of atlases, fonts and whole pictures, each once, and unloads them one by one.
class ContentScope : public GameComponent, public ITextureSource {
public:
    explicit ContentScope(Game& game);

    /// Null after disposal.
    ScopedContentManager* GetContent() const { return content_.get(); }
    void SetContent(std::unique_ptr<ScopedContentManager> content) { content_ = std::move(content); }

    /// Throws `ContentLoadError`.
    std::shared_ptr<Texture2D> LoadTexture(std::string_view name) override;
    /// Frees the texture at once; whatever still shows it draws nothing. Does nothing after disposal, because
    /// the last scene unloads its content after the scope has gone.
    void UnloadTexture(std::string_view name) override;

    void SetFallbackRoot(std::string root);
    int GetLoadedAssetCount() const;

    void Dispose() override;

private:
    std::unique_ptr<ScopedContentManager> content_;
};

}  // namespace engine
