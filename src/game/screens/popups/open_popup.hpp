#pragma once

#include <functional>
#include <memory>

#include "base/lifetime.hpp"
#include "base/subscription.hpp"
#include "game/prelude.hpp"

namespace engine {
class UiElement;
}  // namespace engine

namespace game {

class ChoiceMessageScreen;
class PopupBase;

/// Shows a popup and, while the handle lives, closes it when it asks and then calls `closed`.
[[nodiscard]] Subscription OpenPopup(const std::shared_ptr<PopupBase>& popup,
                                     std::function<void()> closed = {});
/// The same for a question, which closes on either answer.
[[nodiscard]] Subscription OpenQuestion(const std::shared_ptr<ChoiceMessageScreen>& question);
/// Takes a popup away even if its layer is no longer the top one. Does nothing with one that is not open.
void DismissPopup(UiElement& popup);
/// Keeps the offers bubble away while the element is shown.
void HideOffersWhileShown(UiElement& element, Lifetime& lifetime);

}  // namespace game
