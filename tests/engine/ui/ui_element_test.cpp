/*
 * Checks the element tree itself: how position, depth, opacity, visibility and enabled state pass
 * from parents to children, what a clone takes along, and how long detached elements live. Depths
 * are numbered while a frame is stepped, so the tests call Step before reading them. Listener
 * counts hook calls to show when changes are announced.
 */
#include "engine/ui/ui_element.hpp"

#include <tuple>

#include "engine/scene/nodes/rectangle_node.hpp"
#include "engine/scene/nodes/sprite_node.hpp"
#include "engine/ui/controls/color_panel.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "support/engine/ui_fixture.hpp"

namespace engine {
namespace {

using Elements = support::UiFixture;

float DepthOf(const UiElementPtr& element) {
    return element->GetNode().GetWorldDepth();
}

TEST_F(Elements, TheNodeStaysAtTheCentreWhenTheParentMovesOrGrows) {
    const auto parent = AddBox(*layer, "parent", {100, 50, 200, 100});
    const auto child = AddBox(*parent, "child", {0, 0, 20, 10});
    // The anchors refer to the child's own 20 x 10: its right edge goes to x = 40 and its middle
    // to y = 30, which puts its corner at (20, 25).
    child->SetPositionAnchored(40, 30, Anchor::Far, Anchor::Centre);
    parent->SetSize(400, 300);
    parent->SetX(200);

    // Nodes sit at the centre: the parent's (200, 50) plus the corner (20, 25) plus half the size
    // (10, 5). The parent's growth has no part in it.
    EXPECT_EQ(child->GetNode().GetWorldPosition(), Vector2(230, 80));
    EXPECT_TRUE(child->HitTest(220, 75));
    // The left and top edges belong to the element, the right and bottom edges do not: 220 + 20 is
    // already outside, and so is 75 + 10.
    EXPECT_FALSE(child->HitTest(240, 75));
    EXPECT_FALSE(child->HitTest(220, 85));
}

TEST_F(Elements, FindChildPrefersADirectChildAndGetChildChecksTheClass) {
    layer->Add("branch")->Add("twin");
    const auto deep = layer->FindChild("branch")->Add<ColorPanel>("deep");
    const auto direct = layer->Add("twin");
    // The twin inside "branch" was added earlier, so a plain depth-first search would return the
    // wrong one.
    EXPECT_EQ(layer->FindChild("twin"), direct);
    EXPECT_EQ(layer->GetChild<ColorPanel>("deep"), deep);
    EXPECT_EQ(layer->GetChild<ImageElement>("deep"), nullptr);
    // "deep" is a descendant of the layer, so this would close a loop in the tree.
    EXPECT_THROW(layer->SetParent(deep), std::logic_error);
}

TEST_F(Elements, DepthsFollowTheTreeAndSkipHiddenChildren) {
    const auto a = layer->Add("a");
    const auto hidden = layer->Add("hidden");
    const auto c = layer->Add("c");
    const auto inC = c->Add("inC");
    hidden->SetVisible(false);
    Step();
    // The hidden child takes no number, so "a", "c" and "inC" get 1, 2 and 3 without a gap.
    EXPECT_EQ(layer->GetDepthSpan(), 3);
    EXPECT_EQ(std::vector({DepthOf(a), DepthOf(c), DepthOf(inC)}), std::vector({1.0f, 2.0f, 3.0f}));

    hidden->SetVisible(true);
    a->BringToFront();
    Step();
    // The order is now hidden, c, inC, a. A child is numbered right after its parent, before the
    // parent's next sibling.
    EXPECT_EQ(std::vector({DepthOf(hidden), DepthOf(inC), DepthOf(a)}), std::vector({1.0f, 3.0f, 4.0f}));
}

TEST_F(Elements, AChildAddedUnderAHiddenParentIsDrawnAboveItsSiblingsLater) {
    const auto parent = layer->Add("parent");
    const auto first = parent->Add("first");
    const auto next = layer->Add("next");
    Step();
    parent->SetVisible(false);
    const auto late = parent->Add("late");
    // This frame passes while the parent is hidden, so "late" cannot get its place here. Showing
    // the parent has to cause a new numbering, or "late" would keep a stale depth.
    Step();
    parent->SetVisible(true);
    Step();
    EXPECT_LT(DepthOf(first), DepthOf(late));
    EXPECT_LT(DepthOf(late), DepthOf(next));
}

TEST_F(Elements, AMovedSubtreeTakesOnTheLookOfItsNewParent) {
    const auto dim = layer->Add("dim");
    dim->SetOpacity(0.5f);
    dim->SetEnabled(false);
    dim->SetVisible(false);
    const auto branch = dim->Add("branch");
    const auto image = branch->Add<ImageElement>("wide");
    image->SetOpacity(0.5f);
    const SpriteNode& sprite = image->GetSpriteNode();
    // Grey comes from the disabled ancestor, and the opacities multiply along the way: 0.5 * 0.5
    // is 0.25.
    EXPECT_EQ(sprite.GetTint(), Color::Gray * 0.25f);
    EXPECT_FALSE(image->GetNode().IsVisible());

    branch->SetParent(layer);
    // Inherited state must be worked out again on a move. The image's own 0.5 stays, while the
    // grey, the other half and the hiding belonged to "dim".
    EXPECT_EQ(sprite.GetTint(), Color::White * 0.5f);
    EXPECT_TRUE(image->GetNode().IsVisible());
    EXPECT_TRUE(dim->GetChildren().empty());
}

TEST_F(Elements, ACloneLooksLikeItsSourceButSharesNothing) {
    const auto source = layer->Add<ColorPanel>("card");
    source->SetSize(30, 20);
    source->SetColor(Color::Red);
    source->SetOpacity(0.5f);
    source->SetTag(7);
    source->Add("first");
    source->Add("second");
    Note(source->Shown, "shown");

    const auto copy = source->Clone<ColorPanel>();
    layer->AddChild(copy);
    // Raises Shown on the copy. Event handlers are not cloned, so the source's note must stay
    // silent.
    copy->Show();
    EXPECT_EQ(copy->GetRectangle().GetTint(), Color::Red * 0.5f);
    EXPECT_EQ(copy->GetRectangle().GetSize(), Vector2(30, 20));
    EXPECT_EQ(copy->GetTag<int>(), 7);
    ASSERT_EQ(copy->GetChildren().size(), 2u);
    EXPECT_EQ(copy->GetChildren()[1]->GetName(), "second");
    // Children are cloned too, not shared between the two trees.
    EXPECT_NE(copy->FindChild("first"), source->FindChild("first"));
    EXPECT_EQ(TakeNotes(), "");
}

/// Counts what its hooks hear.
class Listener : public UiElement {
public:
    using UiElement::UiElement;
    int opacityHeard = 0;
    int colourHeard = 0;
    int enabledHeard = 0;

protected:
    void OnOpacityChanged() override {
        // The base has its own work to do on an opacity change, so the override adds its count to
        // that and does not replace it.
        UiElement::OnOpacityChanged();
        ++opacityHeard;
    }
    void OnColorChanged() override { ++colourHeard; }
    void OnEnabledChanged() override { ++enabledHeard; }
    // Gives Clone an object of the right class to copy into; the typed clones below need a
    // Listener.
    UiElementPtr CreateInstance() const override { return std::make_shared<Listener>(); }
};

TEST_F(Elements, AnOpacityChangeReachesTheDirectChildrenAndTheirsTwice) {
    const auto parent = layer->Add<Listener>("parent");
    const auto child = parent->Add<Listener>("child");
    const auto grandchild = child->Add<Listener>("grandchild");
    parent->SetOpacity(1.5f);
    // Opacity is limited to 1. The counters are not reset after the elements are added, so the
    // numbers below are totals since construction.
    EXPECT_EQ(parent->GetOpacity(), 1);
    EXPECT_EQ(parent->opacityHeard, 1);
    EXPECT_EQ(child->opacityHeard, 2);
    EXPECT_EQ(grandchild->opacityHeard, 2);
}

TEST_F(Elements, ACopyTakesItsValuesWithoutHooksUntilItGetsAParent) {
    const auto source = layer->Add<Listener>("source");
    source->SetPosition(10, 20);
    source->SetSize(30, 40);
    source->SetColor(Color::Red);
    source->SetOpacity(0.25f);
    source->SetEnabled(false);
    source->SetVisible(false);

    const auto copy = source->Clone<Listener>();
    // Cloning writes the values directly. Hooks wait until the copy has a parent, and then each
    // one is called once.
    EXPECT_EQ(std::tuple(copy->opacityHeard, copy->colourHeard, copy->enabledHeard), std::tuple(0, 0, 0));
    EXPECT_EQ(copy->GetName(), "source");
    EXPECT_EQ(copy->GetPosition(), Vector2(10, 20));
    EXPECT_EQ(copy->GetSize(), Vector2(30, 40));
    EXPECT_EQ(copy->GetColor(), Color::Red);
    EXPECT_EQ(copy->GetOpacity(), 0.25f);
    EXPECT_FALSE(copy->IsEnabled());
    EXPECT_FALSE(copy->IsSelfVisible());

    layer->AddChild(copy);
    EXPECT_EQ(std::tuple(copy->opacityHeard, copy->colourHeard, copy->enabledHeard), std::tuple(1, 1, 1));
    // The copy's own hidden flag came along and still holds after it joins the visible layer.
    EXPECT_FALSE(copy->GetNode().IsVisible());
    // Position (10, 20) plus half of 30 x 40.
    EXPECT_EQ(copy->GetNode().GetWorldPosition(), Vector2(25, 40));
}

TEST_F(Elements, ADetachedElementLastsTheFrameAndItsHeldChildOutlivesIt) {
    // A weak pointer, so the test itself does not keep the parent alive.
    const WeakElement parent = layer->Add("parent");
    const auto child = parent->Add("child");
    parent->SetParent(nullptr);
    // Detaching does not destroy at once: the element stays valid until the frame is over.
    EXPECT_TRUE(parent);
    Step();
    EXPECT_FALSE(parent);
    // The child is held here and outlives its parent, so both its element link and its node link
    // must be cleared, or they would point at freed memory.
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetNode().GetParent(), nullptr);
}

}  // namespace
}  // namespace engine
