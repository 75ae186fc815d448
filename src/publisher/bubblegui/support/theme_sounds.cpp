/*
 * Asks the active theme for its audio capability, then describes the sound to an `AudioNode` and
 * hands the node to the scene.
 */
#include "publisher/bubblegui/support/theme_sounds.hpp"

#include <nlohmann/json.hpp>

#include "publisher/bubblegui/bubble_context.hpp"
#include "publisher/bubblegui/effects/audio_node.hpp"
#include "publisher/bubblegui/gui_resources.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"

namespace bubblegui {

void PlayThemeSound(BubbleContext& context, std::string_view name) {
    if (!context.GetResources().themes.ActiveThemeHasCapability(ThemeManager::kAudioCapability)) return;
    const Json description{{"name", name}, {"extension", "wav"}};
    // A null node is skipped quietly, and the caller is not told.
    if (auto node = AudioNode::Create(context.GetResources(), context.GetScene(), description)) {
        context.GetScene().AddNode(std::move(node));
    }
}

}  // namespace bubblegui
