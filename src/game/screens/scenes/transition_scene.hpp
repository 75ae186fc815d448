#pragma once

#include <memory>

#include "base/lifetime.hpp"
#include "base/subscription.hpp"
#include "game/core/scene_bases.hpp"
#include "game/prelude.hpp"

namespace engine {
class ElementGroup;
}  // namespace engine

namespace game {

/// Shows the break that the pacing service has configured, then goes on to its target.
class TransitionScene final : public TransitionSceneBase {
public:
    static constexpr const char* kKey = "TransitionScene";

    TransitionScene() : TransitionSceneBase(kKey) {}

protected:
    bool LoadContent() override { return true; }
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void GoOn();

    std::shared_ptr<ElementGroup> root_;
    Subscription patience_;
    Lifetime lifetime_;
};

}  // namespace game
