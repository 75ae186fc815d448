#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/time_span.hpp"
#include "engine/animation/animation_instance.hpp"
#include "framework/game/game_component.hpp"

namespace engine {

/// Advances every playing animation once a frame and keeps it alive until it ends. Setters and completions
/// may start, stop and clear animations freely.
class AnimationManager : public GameComponent {
public:
    explicit AnimationManager(Game& game);

    /// Starts the instance from time zero; one that is playing already starts over.
    void Add(std::shared_ptr<AnimationInstanceBase> instance);
    /// Writes the instance's present value at once and advances it from the next pass on.
    void Enqueue(std::shared_ptr<AnimationInstanceBase> instance);

    /// Plays an animation from an initial value. A null animation completes at once.
    template <class Animation, class Initial, class T = typename Animation::ValueType>
    requires(!std::is_invocable_v<Initial, T>) std::shared_ptr<AnimationInstance<T>> Play(
        std::shared_ptr<Animation> animation, Initial initialValue,
        typename AnimationInstance<T>::Setter setter, std::function<void()> completion = {}) {
        auto instance = std::make_shared<AnimationInstance<T>>(
            std::move(animation), std::move(setter), T(std::move(initialValue)), std::move(completion));
        Enqueue(instance);
        return instance;
    }
    /// The same, starting from the value type's zero.
    template <class Animation, class T = typename Animation::ValueType>
    std::shared_ptr<AnimationInstance<T>> Play(std::shared_ptr<Animation> animation,
                                               typename AnimationInstance<T>::Setter setter,
                                               std::function<void()> completion = {}) {
        return Play(std::move(animation), T{}, std::move(setter), std::move(completion));
    }

    /// Drops the running instances without completing them. Those added since the last pass are spared.
    void Clear();
    std::size_t GetCount() const;

    void Update(const GameTime& gameTime) override;
    void Dispose() override;

private:
    using InstanceList = std::vector<std::shared_ptr<AnimationInstanceBase>>;

    InstanceList pending_;
    /// Holds null where an instance has left, until the next pass ends.
    InstanceList active_;
    /// The instance inside its update, unless it has been added again since that began.
    const AnimationInstanceBase* advancing_ = nullptr;
};

}  // namespace engine
