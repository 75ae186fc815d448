#pragma once

#include <memory>
#include <vector>

#include "engine/ui/ui_element.hpp"
#include "game/prelude.hpp"

namespace engine {
struct Mesh;
class MeshNode;
}  // namespace engine

namespace game {

/// The large rays behind a reward: a soft yellow glow with fourteen rays that fade outwards, 256 units
/// across. They are drawn as shapes of plain colour, the same as the picture of them, since a software
/// renderer spends about a third as long on a pixel of plain colour as on one of a picture, and the rays
/// often cover the whole screen.
class RaysElement final : public UiElement {
public:
    static constexpr float kSide = 256;
    static constexpr int kRayCount = 14;

    RaysElement();
    ~RaysElement() override;

    const Mesh& GetMesh() const { return *mesh_; }

    /// The premultiplied colour of the rays and the glow at a distance from the centre, on a ray or between
    /// two, before the element's opacity.
    static Color GetColorAt(float distance, bool onRay);

protected:
    void OnOpacityChanged() override;
    UiElementPtr CreateInstance() const override;

private:
    void Build();

    std::shared_ptr<Mesh> mesh_;
    /// The vertices' colours at full opacity.
    std::vector<Color> fullColors_;
    std::shared_ptr<MeshNode> node_;
};

/// Adds faint, slowly turning rays at the centre of the screen, behind the element's other children.
UiElementPtr AddRays(UiElement& parent, float scale);

}  // namespace game
