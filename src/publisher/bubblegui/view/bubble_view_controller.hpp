#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "base/json.hpp"
#include "publisher/bubblegui/bubble_context.hpp"
#include "publisher/bubblegui/gl/opengl_view_controller.hpp"
#include "publisher/bubblegui/scene/scenegraph.hpp"

namespace offers {
class OfferData;
}

namespace bubblegui {

class BubbleView;
struct GuiResources;

/// Runs the bubbles' scene over the game: turns released offers into bubble nodes and badge requests into
/// badge nodes, updates and draws the scene at the GUI's rate, and counts the floating bubbles to raise and
/// lower the grey background layer. It owns the scene, so destroying it takes every node with it.
class BubbleViewController final : public OpenGLViewController {
public:
    static constexpr Colour4f kGrey{0, 0, 0, 0.5f};
    static constexpr Colour4f kClear{0, 0, 0, 0};

    /// Reads "backgroundLayerEnabled" and "enableGreyBackgroundAfterAutoRelease".
    BubbleViewController(const Json& dictionary, GuiResources& resources, BubbleEvents& events,
                         UpdateDelays& delays, RandomSource& random, Vector2 screenSize);
    ~BubbleViewController() override;

    /// Each key is used only when it is a number or a boolean.
    void ParseProperties(const Json& properties);
    /// Makes the bubble view over a game drawn on `device`.
    void LoadView(GraphicsDevice& device);
    BubbleView* GetBubbleView() const;

    /// Queues a bubble of the offer for the next frame; `dictionary` gets "offerData" and "index".
    void UpdateBubbleViewForOffer(const std::shared_ptr<offers::OfferData>& offer, Json dictionary);
    /// Bubbles in the scene or on their way into it.
    int NumberOfBubblesActive() const;
    void UpdateBadge(Json dictionary);
    void RemoveBadgeNotification();
    /// Takes every node out of the scene, each shut down, and the view's GL objects with them.
    void Cleanup();

    void Update() override;
    void DrawInRect(OpenGLView& view, const RectF& bounds) override;
    void OnSetupView() override;
    void OnGameUpdate() override;
    bool DoUpdateProjectionMatrix();

    const Matrix4& GetProjectionMatrix() const { return projectionMatrix_; }
    bool IsBackgroundLayerEnabled() const { return backgroundLayerEnabled_; }
    void SetBackgroundLayerEnabled(bool enabled) { backgroundLayerEnabled_ = enabled; }
    unsigned GetOfferDisplayIndex() const { return offerDisplayIndex_; }
    unsigned GetNumberOfOffersFloating() const { return numberOfOffersFloating_; }
    Scenegraph& GetScene() { return scene_; }
    BubbleContext& GetContext() { return context_; }

    /// Raised with true when the first bubble is released, with false when the last one has gone.
    Event<bool> BackgroundLayerActive;
    /// Raised on each game update while the view lies over the game, paused or not.
    Event<> GameUpdated;

private:
    void OfferReleased(ReleaseType releaseType);
    void OfferRemoved();

    Matrix4 projectionMatrix_;
    bool backgroundLayerEnabled_ = false;
    bool enableGreyBackgroundAfterAutoRelease_ = false;
    bool updateProjectionMatrix_ = true;
    bool projectionMatrixChanged_ = false;
    unsigned offerDisplayIndex_ = 0;
    unsigned numberOfOffersFloating_ = 0;
    BubbleEvents& events_;
    Vector2 screenSize_;
    Scenegraph scene_;
    BubbleContext context_;
    /// Offers whose bubbles wait to be made, by display index.
    std::map<unsigned, std::shared_ptr<offers::OfferData>> pendingOffers_;
    Lifetime lifetime_;
};

}  // namespace bubblegui
