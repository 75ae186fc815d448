#pragma once

#include <string>
#include <string_view>
#include <utility>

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

protected:
    std::string Locate(const std::string& fileName) const override;
    void OnLoaded(std::string_view name) override;
    void OnUnloaded(std::string_view name) override;

private:
    std::string fallbackRoot_;
    Logger& log_;
};

}  // namespace engine
