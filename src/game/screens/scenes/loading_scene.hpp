#pragma once

#include <memory>

#include "base/time_span.hpp"
#include "game/core/scene_bases.hpp"
#include "game/prelude.hpp"

namespace engine {
class ElementGroup;
}  // namespace engine

namespace game {

/// Stands between two heavy scenes and shows a hint. It loads nothing: the next scene does, while this one's
/// last frame stays on the screen. Call SetNext before switching here.
class LoadingScene final : public LoadingSceneBase {
public:
    static constexpr const char* kKey = "LoadingScene";

    LoadingScene() : LoadingSceneBase(kKey) {}

protected:
    bool LoadContent() override { return true; }
    void OnActivated() override;
    void OnDeactivated() override;
    void Update(const GameTime& gameTime) override;
    void Draw(const GameTime&) override { drawn_ = true; }

private:
    std::shared_ptr<ElementGroup> root_;
    TimeSpan age_;
    bool drawn_ = false;
};

}  // namespace game
