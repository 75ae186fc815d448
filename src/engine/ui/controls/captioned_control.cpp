/*
 * Gives a button a picture node and, as its child, a caption node that is made only when first
 * needed. Setters that need the caption go through CreateLabel, while the getters return empty
 * values as long as there is none. FitLabelBox derives the caption's box and scale from the
 * button's size, the picture's scale and the optional room; it runs after each placement of the
 * picture and, once a room is set, after each change of font or text.
 */
#include "engine/ui/controls/captioned_control.hpp"

#include <utility>

#include "engine/scene/nodes/sprite_node.hpp"
#include "engine/scene/nodes/text_fit.hpp"
#include "engine/scene/nodes/text_node.hpp"
#include "engine/text/localization_manager.hpp"

namespace engine {
namespace {

/// Keeps a caption that just fits its box from wrapping.
constexpr float kCaptionSlack = 2;

}  // namespace

CaptionedControl::CaptionedControl(std::string name, std::shared_ptr<SpriteNode> picture)
    : ClickableControl(std::move(name)), picture_(std::move(picture)) {
    AttachNode(picture_);
}

TextNode& CaptionedControl::CreateLabel() {
    if (label_) return *label_;
    label_ = picture_->Add<TextNode>();
    label_->Attach(GetLifeToken());
    label_->SetDepth(kControlOverlayDepth);
    label_->SetUniformScale(picture_->GetScaleX());
    label_->SetAlpha(GetEffectiveOpacity());
    // Both calls do nothing without a label, so they must follow its creation. They bring in the
    // room and colours that were set before it existed.
    FitLabelBox();
    ApplyLabelColor();
    return *label_;
}

void CaptionedControl::FitLabelBox() {
    // The box is scaled along with the text, so it takes the unscaled size; a pulsing button keeps its lines.
    const float scale = picture_->GetScaleX();
    // A scale of zero cannot be divided by, so the caption then keeps the box and scale it had.
    if (!label_ || scale <= 0) return;
    // A button 200 wide at a scale of 0.5 gives a box 400 wide, which that scale brings back to
    // 200.
    Vector2 box = GetSize() / scale;
    float shrink = 1;
    // Until a font is set, the box takes the button's size even if there is a room.
    if (captionRoom_ && !label_->GetFont().empty()) {
        const TextFit fit = FitText(*label_, *captionRoom_);
        shrink = fit.scale;
        box = fit.box + Vector2(kCaptionSlack, 0);
    }
    label_->SetBoxSize(box.x, box.y);
    // The two scales multiply: a picture at 0.5 and a shrink of 0.8 give 0.4.
    label_->SetUniformScale(scale * shrink);
}

void CaptionedControl::ScaleCaption() {
    if (captionRoom_) {
        FitLabelBox();
    } else if (label_) {
        // The box is left alone here, so one given by SetLabelBox survives a change of scale.
        label_->SetUniformScale(picture_->GetScaleX());
    }
}

void CaptionedControl::SetCaptionRoom(Vector2 room) {
    captionRoom_ = room;
    FitLabelBox();
}

void CaptionedControl::SetFont(std::string_view fontName) {
    if (!fontName.empty()) CreateLabel().SetFont(fontName);
    if (captionRoom_) FitLabelBox();
}

std::string CaptionedControl::GetFont() const {
    return label_ ? label_->GetFont() : std::string();
}

void CaptionedControl::SetText(std::string_view key) {
    // Only the translated text is kept, not the key, so after a change of language the text has to
    // be set again.
    SetRawText(Translate(key));
}

void CaptionedControl::SetRawText(std::string_view text) {
    // An empty text clears an existing caption but does not create one.
    if (label_ || !text.empty()) CreateLabel().SetText(text);
    if (captionRoom_) FitLabelBox();
}

void CaptionedControl::SetTextAndFont(std::string_view key, std::string_view fontName) {
    SetFont(fontName);
    SetText(key);
}

std::string CaptionedControl::GetText() const {
    return label_ ? label_->GetText() : std::string();
}

void CaptionedControl::SetLabelPosition(float x, float y) {
    CreateLabel().SetPosition(x, y);
}

Vector2 CaptionedControl::GetLabelPosition() const {
    return label_ ? label_->GetPosition() : Vector2();
}

void CaptionedControl::SetLabelBox(float width, float height) {
    CreateLabel().SetBoxSize(width, height);
}

Vector2 CaptionedControl::GetLabelSize() const {
    return label_ ? label_->GetSize() : Vector2();
}

void CaptionedControl::SetLabelColor(Color color) {
    labelColor_ = color;
    ApplyLabelColor();
}

void CaptionedControl::SetDisabledLabelColor(Color color) {
    disabledLabelColor_ = color;
    ApplyLabelColor();
}

void CaptionedControl::ApplyLabelColor() {
    if (label_) label_->SetColor(IsEnabled() ? labelColor_ : disabledLabelColor_);
}

void CaptionedControl::ShowPicture(const TextureRegionPtr& region) {
    picture_->SetRegion(region);
    picture_->SetVisible(region != nullptr);
    Layout();
}

void CaptionedControl::PlacePicture(Vector2 pictureSize) {
    PlaceContent(*picture_, pictureSize);
    FitLabelBox();
}

void CaptionedControl::OnOpacityChanged() {
    ClickableControl::OnOpacityChanged();
    picture_->SetAlpha(GetEffectiveOpacity());
    if (label_) label_->SetAlpha(GetEffectiveOpacity());
}

void CaptionedControl::CopyCaptionTo(CaptionedControl& target) const {
    // A source without a caption leaves the target's text and font as they are.
    if (label_) {
        target.SetFont(label_->GetFont());
        target.SetRawText(label_->GetText());
        target.SetLabelPosition(label_->GetPosition());
        target.SetLabelBox(label_->GetSize().x, label_->GetSize().y);
    }
    // Comes after the box, because setting the room fits the box anew and replaces the copied
    // size.
    if (captionRoom_) target.SetCaptionRoom(*captionRoom_);
    target.labelColor_ = labelColor_;
    target.disabledLabelColor_ = disabledLabelColor_;
    target.SetState(GetState());
    target.UpdateVisuals();
}

}  // namespace engine
