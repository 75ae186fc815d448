/*
 * Puts buttons, images, labels, radio buttons and a scratch card on the fixture's layer, drives
 * them with setters and simulated touches, and checks the sizes, colours, scales and events that
 * come out. Event order is compared as text: Note records a word when an event is raised, and
 * TakeNotes returns the words so far, joined by spaces, and starts afresh. Much of the arithmetic
 * rests on two regions, "wide" of 60 x 20 and "dot" of 10 x 10. The drawing test renders a whole
 * scene and samples single pixels.
 */
#include "engine/scene/nodes/nine_patch_sprite.hpp"
#include "engine/scene/nodes/text_node.hpp"
#include "engine/ui/controls/color_panel.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/label.hpp"
#include "engine/ui/controls/nine_patch_panel.hpp"
#include "engine/ui/controls/nine_patch_radio_button.hpp"
#include "engine/ui/controls/radio_button.hpp"
#include "engine/ui/controls/scratch_image.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "framework/math/math_helper.hpp"
#include "support/engine/ui_fixture.hpp"

namespace engine {
namespace {

using support::IsNear;
using Controls = support::UiFixture;

TEST_F(Controls, AnImageButtonAlignsItsPictureAndIsNeverSmallerThanIt) {
    const auto button = layer->Add<ImageButton>("wide", "");
    const SpriteNode& picture = button->GetPictureNode();
    button->SetSize(100, 40);
    // Picture positions count from the button's centre. A 60 x 20 picture leaves 40 x 20 free in
    // 100 x 40, and the default alignment shifts it back by half of that, to (-20, -10).
    EXPECT_EQ(picture.GetPosition(), Vector2(-20, -10));
    button->SetContentAlignmentX(ContentAlignment::Far);
    button->SetContentAlignmentY(ContentAlignment::Centre);
    // Far shifts by the same half in the other direction, and Centre leaves no shift.
    EXPECT_EQ(picture.GetPosition(), Vector2(20, 0));

    // The layer's scale must not enter the minimum size: 30 x 10 is raised to 60 x 20, not to 120
    // x 40. With no free room left, the picture is back at the centre whatever the alignment.
    layer->SetScale(2);
    button->SetSize(30, 10);
    EXPECT_EQ(button->GetSize(), Vector2(60, 20));
    EXPECT_EQ(picture.GetPosition(), Vector2::Zero);
}

TEST_F(Controls, AnImageButtonResizesWithItsScaleAndRecoversFromZero) {
    const auto button = layer->Add<ImageButton>("wide", "");
    button->SetScale(0.5f);
    EXPECT_EQ(button->GetSize(), Vector2(30, 10));
    // Multiplying the current size by new scale over old would break here, since a size of zero
    // cannot grow again. The result must come from the unscaled size: 60 x 20 times 2 is 120 x 40.
    button->SetScale(0);
    button->SetScale(2);
    EXPECT_EQ(button->GetSize(), Vector2(120, 40));
}

TEST_F(Controls, AShrunkCaptionStaysShrunkWhateverTheButtonsScale) {
    const auto button = layer->Add<ImageButton>("wide", "");
    button->SetTextAndFont("A caption far too long for its room", kFont);
    button->SetCaptionRoom({40, 0});
    const float shrink = button->GetLabelNode()->GetScaleX();
    // Without a real shrink the loop below would prove nothing, because scale * 1 would pass even
    // if the fit were lost.
    ASSERT_LT(shrink, 1);

    // The same scale again, as a tween writes at its start: the caption keeps its fit.
    for (const float scale : {1.0f, 2.0f, 2.0f, 0.5f}) {
        button->SetScale(scale);
        EXPECT_FLOAT_EQ(button->GetLabelNode()->GetScaleX(), scale * shrink) << scale;
    }
}

TEST_F(Controls, AnImageButtonShowsItsState) {
    const auto button = layer->Add<ImageButton>("wide", "", "Go", kFont);
    const SpriteNode& picture = button->GetPictureNode();
    Press({5, 5});
    // With no pressed image set, the press shows as a grey tint on the normal picture.
    EXPECT_EQ(picture.GetColor(), Color::Gray);
    Release({5, 5});

    button->SetPressedImage(FindRegion("dot"));
    Press({5, 5});
    EXPECT_EQ(picture.GetRegion(), FindRegion("dot"));
    // A pressed image replaces the tint, so the picture must be white again and not a greyed
    // "dot".
    EXPECT_EQ(picture.GetColor(), Color::White);
    Release({5, 5});

    button->SetDisabledImage(FindRegion("patch"));
    button->SetEnabled(false);
    // The clone is taken while the button is disabled, so it must rebuild that look itself: the
    // disabled image, and a grey caption, which has no image to stand in for the tint.
    const auto copy = button->Clone<ImageButton>();
    EXPECT_EQ(copy->GetPictureNode().GetRegion(), FindRegion("patch"));
    EXPECT_EQ(copy->GetLabelNode()->GetColor(), Color::Gray);
    EXPECT_EQ(copy->GetDisplayedText(), "Go");
}

// The text node may not exist yet when colour, opacity and scale are set, so the control has to
// remember them and apply them once a caption arrives. Button and label go through the same
// checks.
TEST_F(Controls, ALateCaptionTakesWhatWasSetBeforeIt) {
    const auto button = layer->Add<ImageButton>("wide", "");
    button->SetLabelColor(Color::Red);
    button->SetOpacity(0.5f);
    button->SetScale(2);
    button->SetTextAndFont("Go", kFont);

    const auto label = layer->Add<Label>(kFont);
    label->SetColor(Color::Red);
    label->SetOpacity(0.5f);
    label->SetScale(2);
    label->SetLineSpacing(3);
    label->SetText("Go");

    for (const TextNode* text :
         std::initializer_list<const TextNode*>{button->GetLabelNode(), label->GetTextNode()}) {
        // Opacity may show in the colour's alpha, so the alpha is evened out here and checked
        // separately on the next line.
        EXPECT_EQ(text->GetColor().WithAlpha(255), Color::Red);
        EXPECT_EQ(text->GetAlpha(), 0.5f);
        EXPECT_EQ(text->GetScaleX(), 2);
    }
    EXPECT_EQ(label->GetTextNode()->GetLineSpacing(), 3);
}

TEST_F(Controls, AnImageTakesItsRegionsSizeUnlessSizedOrFitted) {
    const auto image = layer->Add<ImageElement>("dot");
    image->SetRegionByName("wide");
    EXPECT_EQ(image->GetSize(), Vector2(60, 20));
    // The fit takes the smaller ratio and keeps the proportions: min(30 / 60, 30 / 20) is 0.5.
    image->FitToSize(30, 30);
    EXPECT_EQ(image->GetSpriteNode().GetScaleX(), 0.5f);
    image->SetRegionByName("dot");
    // The fit outlives a change of region and is worked out anew: "dot" needs 30 / 10, which is 3.
    EXPECT_EQ(image->GetSpriteNode().GetScaleX(), 3);
    EXPECT_EQ(image->GetSize(), Vector2(30, 30));

    const auto sized = layer->Add<ImageElement>();
    sized->SetSize(100, 100);
    sized->SetRegionByName("wide");
    // An explicit size wins over the region's own 60 x 20.
    EXPECT_EQ(sized->GetSize(), Vector2(100, 100));

    image->SetColor(Color::Red);
    image->SetEnabled(false);
    image->SetEnabled(true);
    // Enabling has to bring back the colour that was set, not plain white.
    EXPECT_EQ(image->GetSpriteNode().GetColor(), Color::Red);
}

TEST_F(Controls, ALabelSizesItselfOnceUntilItIsCleared) {
    const auto label = layer->Add<Label>(kFont, "abc");
    EXPECT_EQ(label->GetSize(), Vector2(23, 20));
    label->SetText("abcdef");
    // The first text fixed the size, so a longer one leaves it alone until Clear. Both measured
    // widths fit eight units per character less one: 3 * 8 - 1 is 23 and 6 * 8 - 1 is 47.
    EXPECT_EQ(label->GetSize(), Vector2(23, 20));
    label->Clear();
    EXPECT_EQ(label->GetSize(), Vector2::Zero);
    label->SetText("abcdef");
    EXPECT_EQ(label->GetSize(), Vector2(47, 20));

    WriteBlockFont("other");
    label->SetFont("other");
    EXPECT_EQ(label->GetTextNode()->GetFont(), "other");
}

TEST_F(Controls, AWrappedLabelMeasuresItsHeightInAnyOrderOfCallsUnlessGivenOne) {
    // Wrapping, width and text may be set in different orders, and a height of 0 leaves the height
    // to be measured. The last order also shows that Clear keeps the wrapping on.
    const std::function<void(Label&)> orders[] = {
        [](Label& l) { l.SetWordWrap(true), l.SetWidth(45); },
        [](Label& l) { l.SetWordWrap(true), l.SetSize(45, 0); },
        [](Label& l) { l.SetSize(45, 0), l.SetWordWrap(true); },
        [](Label& l) { l.SetWordWrap(true), l.Clear(), l.SetText("aaa bbb ccc"), l.SetWidth(45); },
    };
    for (const auto& arrange : orders) {
        const auto label = layer->Add<Label>(kFont, "aaa bbb ccc");
        arrange(*label);
        // Lines are 20 high. At 45 each word has its own line, giving 60; at 85 two lines are
        // enough, giving 40. The pointer difference prints the index of the failing order.
        EXPECT_EQ(label->GetSize(), Vector2(45, 60)) << &arrange - orders;
        label->SetWidth(85);
        EXPECT_EQ(label->Clone()->GetHeight(), 40) << &arrange - orders;
        // A height given explicitly stops the measuring, so the narrower width no longer changes
        // it.
        label->SetHeight(25);
        label->SetWidth(45);
        EXPECT_EQ(label->GetHeight(), 25) << &arrange - orders;
    }
}

TEST_F(Controls, RadioButtonsTurnOffTheirSiblingsFirstAndIgnoreASecondClick) {
    const auto add = [&](UiElement& parent, const std::string& name, float x) {
        const auto radio = parent.Add<RadioButton>("wide", "", "dot", name);
        radio->SetX(x);
        Note(radio->Checked, "+" + name);
        Note(radio->Unchecked, "-" + name);
        return radio;
    };
    add(*layer, "a", 0)->SetChecked(true);
    add(*layer, "b", 100);
    // This button has another parent, so it belongs to another group, and the tap on "b" must not
    // add "-elsewhere" to the notes.
    add(*layer->Add(), "elsewhere", 0)->SetChecked(true);
    const auto box = layer->Add<CheckBox>("wide", "", "dot", "box");
    box->SetX(200);
    // Drops the "+a" and "+elsewhere" raised by the setup.
    TakeNotes();

    Tap({205, 5});
    Tap({105, 5});
    Tap({105, 5});
    // The old choice is reported off before the new one is reported on, and the second tap on "b"
    // adds nothing. The check box, though a sibling, keeps its own state and is switched off by
    // its second tap.
    EXPECT_EQ(TakeNotes(), "-a +b");
    EXPECT_TRUE(box->Clone<CheckBox>()->IsChecked());
    Tap({205, 5});
    EXPECT_FALSE(box->IsChecked());
}

TEST_F(Controls, ATextButtonKeepsItsTwoColours) {
    const auto button = layer->Add<TextButton>("patch", Color::Lime, Color::Red, 120, 50, 10);
    EXPECT_EQ(button->GetNormalColor(), Color::Lime);
    EXPECT_EQ(button->GetPressedColor(), Color::Red);
    button->SetNormalColor(Color::Blue);
    button->SetPressedColor(Color::Yellow);
    EXPECT_EQ(button->GetNormalColor(), Color::Blue);
    EXPECT_EQ(button->GetPressedColor(), Color::Yellow);
    // The clone must take the colour set later, not the one passed to the constructor.
    EXPECT_EQ(button->Clone<TextButton>()->GetPressedColor(), Color::Yellow);
}

TEST_F(Controls, AreDrawnInTheirColoursAndOrder) {
    const auto backdrop = layer->Add<ColorPanel>();
    backdrop->SetSize(kScreenSize);
    backdrop->SetColor(Color::Black);
    const auto panel = layer->Add<NinePatchPanel>("patch", 100, 50, 10, Color::Blue);
    panel->SetSize(600, 200);
    const auto button = panel->Add<TextButton>("patch", Color::Lime, Color::Red, 120, 50, 10, "aa", kFont);
    // Widens the tap area to 200 while the background stays 120 wide. That is why the press at x =
    // 150 below still turns the background red, and why the panel shows through at that point.
    button->SetWidth(200);
    const auto label = panel->Add<Label>(kFont, "aa");
    label->SetY(100);
    label->SetWidth(200);
    label->SetHorizontalAlignment(TextAlignment::Far);
    label->SetColor(Color::Yellow);
    const auto radio =
        panel->Add<NinePatchRadioButton>("patch", Color::Black, Color::Gray, Color::White, 80, 40, 10);
    radio->SetX(300);
    const auto fadedCopy = panel->AddChild(radio->Clone());
    fadedCopy->SetX(400);
    const auto group = layer->Add();
    // The group has no size and lies off the screen, yet its child lands at (800, 100) and must
    // still be drawn.
    group->SetPosition(-100, -100);
    group->Add<ImageElement>("dot")->SetPosition(900, 200);
    Tap({440, 20});
    fadedCopy->SetOpacity(0.5f);
    // The finger stays down, so Draw catches the button in its pressed colour.
    Press({150, 20});

    const Image picture = Draw();
    const struct {
        const char* what;
        Point at;
        Color color;
    } samples[] = {
        {"backdrop", {700, 100}, Color::Black},
        {"child of a sizeless group off the screen", {805, 105}, Color::White},
        {"stretched panel", {595, 195}, Color::Blue},
        {"pressed button", {20, 25}, Color::Red},
        {"caption", {55, 25}, Color::White},
        {"tap area beside the background", {150, 25}, Color::Blue},
        {"right-aligned text", {195, 110}, Color::Yellow},
        {"left of that text", {170, 110}, Color::Blue},
        {"unchecked radio button", {340, 20}, Color::Black},
        {"faded overlay of the checked clone", {440, 20}, {127, 127, 191}},
    };
    for (const auto& s : samples) EXPECT_TRUE(IsNear(picture.At(s.at.x, s.at.y), s.color)) << s.what;
}

TEST_F(Controls, ScratchingCountsOnlyThePictureAndStaysInItsRows) {
    const auto card = layer->Add<ScratchImage>("wide", 10, host.GetGraphicsDevice());
    // Starts at a value no fraction can have, so a Progress event that never comes fails the
    // check.
    float cleared = -1;
    lifetime += card->Progress.Subscribe([&](ScratchImage&, float fraction) { cleared = fraction; });
    Note(card->Completed, "completed");

    Tap({0, 10});
    // The brush has a radius of 10 and is centred on the left edge, so half its disc falls outside
    // and must not count: 157 of 1200 units, about 0.13. The tolerance allows for whole pixels.
    EXPECT_NEAR(cleared, MathHelper::kPi * 10 * 10 / 2 / (60 * 20), 0.015);
    const Image picture = Draw();
    EXPECT_FALSE(IsNear(picture.At(3, 10), Color::White));
    EXPECT_TRUE(IsNear(picture.At(57, 10), Color::White));

    Press({0, 10});
    for (int x = 0; x < 60; x += 5) Move({x, 10});
    // The finger lifts far outside the card, and the stroke must still have completed it exactly
    // once.
    Release({500, 500});
    EXPECT_EQ(TakeNotes(), "completed");
}

}  // namespace
}  // namespace engine
