#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/subscription.hpp"
#include "engine/ui/controls/image_element.hpp"

namespace framework {
class GraphicsDevice;
}

namespace engine {

/// A picture that the player rubs away with a finger. It works on a private copy of the atlas region.
class ScratchImage : public ImageElement {
public:
    /// The brush radius is in units.
    ScratchImage(std::string_view regionName, int brushRadius, GraphicsDevice& device, std::string name = {});

    /// The finger lifted with more than four fifths of the picture gone.
    Event<ScratchImage&> Completed;
    /// The finger lifted with only this fraction gone.
    Event<ScratchImage&, float> Progress;

    bool IsScratchEnabled() const { return scratchEnabled_; }
    void SetScratchEnabled(bool enabled) { scratchEnabled_ = enabled; }
    /// Frees the texture now rather than with the element, which shows nothing from then on.
    void Dispose();

private:
    void OnScratchPointer(PointerRecord& record);
    void ClearDisc(Vector2 centre);
    float GetClearedFraction() const;

    TextureRegionPtr surface_;
    /// The region's texels without the texture's padding, row by row.
    std::vector<Color> pixels_;
    int brushRadius_;
    bool scratchEnabled_ = true;
    Subscription input_;
};

}  // namespace engine
