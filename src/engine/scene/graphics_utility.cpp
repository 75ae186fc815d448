/*
 * Draws the registered views in draw order over a cleared back buffer, then runs the queued
 * one-shot actions, among them the screen capture. Adding a view changes only the registered list,
 * which each frame sorts afresh, so a changed draw order shows from the next frame. Initialising
 * also creates the effects that mesh and polygon nodes share, and a device reset makes the white
 * texture again.
 */
#include "engine/scene/graphics_utility.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/nodes/mesh_node.hpp"
#include "engine/scene/nodes/polygon_node.hpp"
#include "engine/scene/render_view.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/texture_2d.hpp"

namespace engine {

void GraphicsUtility::AddView(IRenderView* view) {
    if (!view) throw std::invalid_argument("there is no view to add");
    if (std::ranges::find(views_, view) != views_.end()) {
        throw std::logic_error("the view \"" + view->GetName() + "\" is registered already");
    }
    views_.push_back(view);
}

bool GraphicsUtility::RemoveView(const IRenderView* view) {
    // The entry is blanked, not erased, because a view may be removed while Draw loops over this
    // list, and erasing would invalidate the loop's iterators.
    std::ranges::replace(sortedViews_, view, nullptr);
    return std::erase(views_, view) > 0;
}

bool GraphicsUtility::HasView(std::string_view name) const {
    return std::ranges::find(views_, name, &IRenderView::GetName) != views_.end();
}

Task<std::optional<Image>> GraphicsUtility::CaptureScreenAsync() {
    TaskSource<std::optional<Image>> capture;
    if (pendingCapture_) {
        capture.SetResult(std::nullopt);
    } else {
        pendingCapture_ = capture;
        AddPostDrawAction([this] { CaptureScreen(); });
    }
    return capture.GetTask();
}

void GraphicsUtility::Initialize() {
    DrawableGameComponent::Initialize();
    MeshNode::CreateSharedEffect(GetGraphicsDevice());
    PolygonNode::CreateSharedEffect(GetGraphicsDevice());
    lifetime_ += GetGraphicsDevice().DeviceReset.Subscribe([this] { OnDeviceReset(); });
}

void GraphicsUtility::Draw(const GameTime& /*gameTime*/) {
    GetGraphicsDevice().Clear(Color::Black);
    SortViews();
    for (IRenderView* view : sortedViews_) {
        if (view) view->Draw();
    }
    // The list is emptied before its actions run, so an action queued by another one waits for the
    // next frame.
    for (const std::function<void()>& action : std::exchange(postDrawActions_, {})) action();
}

void GraphicsUtility::Dispose() {
    lifetime_.Clear();
    DrawableGameComponent::Dispose();
}

void GraphicsUtility::LoadContent() {
    if (whiteTexture_) return;
    whiteTexture_ = std::make_shared<Texture2D>(GetGraphicsDevice(), Image(1, 1, Color::White));
    whiteTexture_->SetName("white pixel");
}

void GraphicsUtility::UnloadContent() {
    if (whiteTexture_) whiteTexture_->Dispose();
    whiteTexture_.reset();
}

void GraphicsUtility::SortViews() {
    // An insertion sort is stable and allocates nothing, and there are only a few views.
    sortedViews_.clear();
    for (IRenderView* view : views_) {
        const auto place =
            std::ranges::upper_bound(sortedViews_, view->GetDrawOrder(), {}, &IRenderView::GetDrawOrder);
        sortedViews_.insert(place, view);
    }
}

void GraphicsUtility::CaptureScreen() {
    // Cleared before the result is set, so that code reacting to the result can ask for another
    // capture.
    auto capture = std::exchange(pendingCapture_, std::nullopt);
    if (capture) capture->SetResult(GetGraphicsDevice().GetBackBufferData());
}

void GraphicsUtility::OnDeviceReset() {
    // Unloading comes first because it clears the pointer; LoadContent returns early while a
    // texture is set.
    UnloadContent();
    LoadContent();
}

}  // namespace engine
