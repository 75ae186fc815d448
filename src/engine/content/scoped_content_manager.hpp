#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prelude.hpp"
#include "framework/content/content_manager.hpp"

namespace framework {
class Game;
}

namespace engine {

class Logger;

/// A content manager on the game's content root that logs what it loads and unloads, and looks under a second
/// root for what the first one lacks.
class ScopedContentManager : public ContentManager {
public:
    explicit ScopedContentManager(Game& game);

    /// Relative to the bundle; empty for none.
    const std::string& GetFallbackRoot() const { return fallbackRoot_; }
    void SetFallbackRoot(std::string root) { fallbackRoot_ = std::move(root); }

    /// Keeps an object that reading an asset made, to be disposed with the others by Unload.
    void RecordDisposable(const std::shared_ptr<Asset>& object) { disposables_.push_back(object); }
    /// Disposes what was read in the order it was made, and forgets every asset.
    void Unload() override;

protected:
    std::string Locate(const std::string& fileName) const override;
    void OnAssetRead(const std::shared_ptr<Asset>& asset) override { RecordDisposable(asset); }
    void OnLoaded(std::string_view name) override;
    void OnUnloaded(std::string_view name) override;

private:
    std::string fallbackRoot_;
    // Weak: what its holders have let go of needs no disposal.
    std::vector<std::weak_ptr<Asset>> disposables_;
    Logger& log_;
};

}  // namespace engine
