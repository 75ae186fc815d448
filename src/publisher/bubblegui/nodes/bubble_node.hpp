#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "framework/graphics/image.hpp"
#include "publisher/bubblegui/behaviours/behaviour.hpp"
#include "publisher/bubblegui/scene/plain_scene_node.hpp"
#include "publisher/bubblegui/states/qzv_state_machine.hpp"

namespace offers {
class OfferData;
struct OfferImagesUpdate;
}  // namespace offers

namespace bubblegui {

class BubbleContext;
class SpriteRenderer;

/// One offer on the screen: its icon between a rim, a gloss and an optional backdrop, moved by its state
/// machine (intro, glide to the corner or fly in, float, then pop or leave) and animated by its behaviours.
/// It tells its offer when it is released, closed or activated. Any of its sprites may be missing, and all
/// are gone for the half second between a pop and the bubble's removal, while it still updates.
class BubbleNode final : public PlainSceneNode, public std::enable_shared_from_this<BubbleNode> {
public:
    static constexpr const char* kClassName = "BubbleNode";
    static constexpr float kMinimumDiameter = 75;    // points
    static constexpr double kActivationDelay = 0.5;  // seconds from the pop to opening the offer

    /// `data` is the bubble's initialisation dictionary; `offer` may be null.
    BubbleNode(BubbleContext& context, const Json& data, std::shared_ptr<offers::OfferData> offer);
    ~BubbleNode() override;

    // The scene node.
    /// A view point, y downwards.
    bool HitTestPoint(Point2f viewPoint) const override;
    bool HitTestPoint(Point2f centre, float radius) const override;
    /// Keeps the old direction for a zero vector.
    void SetDirection(Point2f direction) override;
    Point2f GetVelocity() const override { return GetDirection() * GetSpeed(); }
    void SetAlphaMultiplier(float alpha) override;
    void Shutdown() override;
    void UpdateWithTimestep(double timestep, double nominalTimestepFactor) override;
    void DrawWithProjection(const float* projection, bool projectionMatrixChanged) override;

    // Touches go to the state machine.
    void TouchesBegan(const ViewTouch& touch) override { stateMachine_.TouchesBegan(touch); }
    void TouchesMoved(const ViewTouch& touch) override { stateMachine_.TouchesMoved(touch); }
    void TouchesEnded(const ViewTouch& touch) override { stateMachine_.TouchesEnded(touch); }
    void TouchesCancelled(const ViewTouch& touch) override { stateMachine_.TouchesCancelled(touch); }
    void GestureRecognised(Gesture& recognizer) override { stateMachine_.GestureRecognised(recognizer); }
    bool GestureRecognizerShouldBegin(const Gesture& recognizer) override {
        return stateMachine_.GestureRecognizerShouldBegin(recognizer);
    }
    bool GestureRecognizerShouldReceiveTouch(const Gesture& recognizer, const ViewTouch& touch) override {
        return stateMachine_.GestureRecognizerShouldReceiveTouch(recognizer, touch);
    }
    bool GestureRecognizerShouldRecognizeSimultaneously(const Gesture& recognizer,
                                                        const Gesture& other) override {
        return stateMachine_.GestureRecognizerShouldRecognizeSimultaneously(recognizer, other);
    }

    void RemoveFromScene();
    void ShutdownSprites();
    void UpdateMatrices();
    void CreateIconSprite();
    void DoRecreateIconSprite();

    BubbleContext& GetContext() const { return context_; }
    QzvStateMachine& GetStateMachine() { return stateMachine_; }
    const std::vector<std::unique_ptr<Behaviour>>& GetBehaviours() const { return behaviours_; }
    const std::shared_ptr<offers::OfferData>& GetOffer() const { return offer_; }
    unsigned GetIndex() const { return index_; }
    float GetTargetSpeed() const { return targetSpeed_; }
    Point2f GetIconOffset() const { return iconOffset_; }

    Point2f GetIconRotation() const { return iconRotation_; }
    void SetIconRotation(Point2f rotation) { iconRotation_ = rotation; }
    Point2f GetIconScale() const { return iconScale_; }
    void SetIconScale(Point2f scale) { iconScale_ = scale; }
    Point2f GetOriginalIconScale() const {
        return {GetRadius() * iconScaleFactor_, GetRadius() * iconScaleFactor_};
    }
    bool IsIconScaleLocked() const { return iconScaleLock_; }
    void SetIconScaleLock(bool locked) { iconScaleLock_ = locked; }
    bool IsInTransition() const { return inTransition_; }
    void SetInTransition(bool inTransition) { inTransition_ = inTransition; }
    unsigned GetIconIndex() const { return iconIndex_; }
    void SetIconIndex(unsigned index) { iconIndex_ = index; }
    unsigned GetNextIconIndex() const { return nextIconIndex_; }
    void SetNextIconIndex(unsigned index) { nextIconIndex_ = index; }
    bool GetRecreateIconSprite() const { return recreateIconSprite_; }
    /// Null when the offer has no picture, and after a pop.
    SpriteRenderer* GetIconSprite() const { return iconSprite_.get(); }
    SpriteRenderer* GetBubbleSprite() const { return bubbleSprite_.get(); }
    SpriteRenderer* GetBubbleSpriteReflection() const { return bubbleSpriteReflection_.get(); }
    SpriteRenderer* GetBubbleSpriteBackground() const { return bubbleSpriteBackground_.get(); }
    std::size_t GetImageCount() const { return imageData_.size(); }

    /// Where a bubble of that corner starts, heads and rests; corners above 3 give zeros.
    struct Placement {
        Point2f start;
        Point2f direction;
        Point2f cornerTarget;
    };
    static Placement PlaceForCorner(unsigned corner, Point2f screenSize, float diameter, float angleRadians,
                                    float cornerOffset);

private:
    void BuildStateMachine(const Json& data, Point2f cornerTarget);
    void BuildBehaviours(const Json& data);
    void Subscribe();
    void DeferredActivation();
    void OfferImagesUpdated(const offers::OfferImagesUpdate& update);

    BubbleContext& context_;
    Point2f iconOffset_;
    float iconScaleFactor_ = 0.65f;
    float targetSpeed_ = 30;
    unsigned index_ = 0;
    unsigned corner_ = 0;
    bool inTransition_ = false;
    bool iconScaleLock_ = false;
    bool recreateIconSprite_ = false;
    bool canRecreateIcon_ = true;
    std::unique_ptr<SpriteRenderer> iconSprite_;
    unsigned iconIndex_ = 0;
    unsigned nextIconIndex_ = 0;
    QzvStateMachine stateMachine_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::unique_ptr<SpriteRenderer> bubbleSpriteBackground_;
    std::unique_ptr<SpriteRenderer> bubbleSprite_;
    std::unique_ptr<SpriteRenderer> bubbleSpriteReflection_;
    std::shared_ptr<offers::OfferData> offer_;
    std::vector<std::shared_ptr<const Image>> imageData_;
    Point2f iconRotation_;
    Point2f iconScale_;
    Lifetime lifetime_;
};

}  // namespace bubblegui
