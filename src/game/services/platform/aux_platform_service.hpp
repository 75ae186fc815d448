#pragma once

#include <memory>
#include <string>

#include "base/task.hpp"
#include "game/core/passive_component.hpp"

namespace game {

/// The platform's way to share something.
class SharePlatform {
public:
    virtual ~SharePlatform() = default;

    virtual void Start() {}
    /// An empty link is left out.
    virtual Task<> ShareAsync(std::string text, std::string link, bool includeScreenshot) = 0;
};

/// Sharing a text, a link and a screenshot.
class AuxPlatformService final : public PassiveComponent<AuxPlatformService> {
public:
    explicit AuxPlatformService(Game& game) : PassiveComponent(game) {}

    void Initialize() override;

    bool HasPlatform() const { return platform_ != nullptr; }
    /// Whether the platform posts without asking the player. Sharing does not depend on it.
    static constexpr bool IsSupported() { return false; }
    /// The link to share: the game's page in the store.
    static std::string GetFixedText();

    Task<> ShareAsync(std::string text, std::string link, bool includeScreenshot);

private:
    std::unique_ptr<SharePlatform> platform_;
};

}  // namespace game
