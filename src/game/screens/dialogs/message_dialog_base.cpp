/*
 * Builds the frame, title and main button that the message dialogs share, and lets each part be
 * swapped later. The main button's click raises Done, and Back performs that same click. Derived
 * dialogs add their content after this constructor has run, measuring from the title's bottom and
 * the main button's top. A dialog that calls FillScreen should do so before it places anything by
 * the dialog's size.
 */
#include "game/screens/dialogs/message_dialog_base.hpp"

#include "base/content_names.hpp"
#include "engine/ui/controls/label.hpp"
#include "engine/ui/controls/nine_patch_panel.hpp"
#include "engine/ui/controls/text_button.hpp"
#include "game/screens/screen_parts.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"
#include "game/ui/text/fitted_label.hpp"

namespace game {
namespace {

// Units.
constexpr float kTitleTop = 20;
constexpr float kButtonInset = 15;
constexpr float kTextMargin = 30;

}  // namespace

MessageDialogBase::MessageDialogBase(std::string name) : UiElement(std::move(name)) {
    frame_ = AddChild(UiStyle::CreatePanel(UiStyle::InfoPanelSize, UiStyle::InfoPanelColor, "Frame"));
    SetSize(frame_->GetSize());
    title_ = AddRawLabel(*this, {}, TopCentre(GetWidth() / 2, kTitleTop),
                         {UiStyle::TitleFont, UiStyle::TextColor, GetWidth() - 2 * kTextMargin});
    mainButton_ = AddAt(*this, UiStyle::CreateGreenTextButton("OK"_text, UiStyle::TitleFont, "OK"),
                        BottomCentre(GetWidth() / 2, GetHeight() - kButtonInset));
    mainButtonClick_ = mainButton_->Click.Subscribe([this] { Done.Raise(); });
}

namespace {

/// Puts `part` in the place of `old`: in its parent, at its position.
template <class Part>
void Replace(const std::shared_ptr<Part>& old, const std::shared_ptr<Part>& part) {
    // Does nothing if the old part is null or has no parent, or if both are the same part. The
    // callers still store the new part in those cases, but it then gets no parent here.
    UiElement* parent = old ? old->GetParent() : nullptr;
    if (!parent || old == part) return;
    part->SetPosition(old->GetPosition());
    old->SetParent(nullptr);
    parent->AddChild(part);
}

}  // namespace

void MessageDialogBase::SetTitle(std::shared_ptr<FittedLabel> title) {
    Replace(title_, title);
    title_ = std::move(title);
}

void MessageDialogBase::SetMainButton(std::shared_ptr<TextButton> button) {
    Replace(mainButton_, button);
    mainButton_ = std::move(button);
    // Assigning to the member ends the old button's subscription, so Done has one source at a
    // time.
    mainButtonClick_ = mainButton_->Click.Subscribe([this] { Done.Raise(); });
}

void MessageDialogBase::SetFrame(UiElementPtr frame) {
    Replace(frame_, frame);
    frame_ = std::move(frame);
}

void MessageDialogBase::RunAction() {
    if (action_) action_();
}

void MessageDialogBase::SetTitle(std::string_view textKey) {
    title_->SetText(textKey);
}

void MessageDialogBase::FillScreen(float titleBottom) {
    SetSize(ScreenSize());
    // Hidden but still a child, so GetFrame and SetFrame keep working.
    frame_->SetVisible(false);
    title_->SetColor(kGoldText);
    title_->SetPlacement(BottomCentre(GetWidth() / 2, titleBottom));
    CentreButtonPlace().Apply(*mainButton_);
}

std::shared_ptr<Label> MessageDialogBase::AddParagraph(std::string_view textKey, float top,
                                                       float maximumHeight) {
    return AddLabel(*this, textKey, TopCentre(GetWidth() / 2, top),
                    {UiStyle::LabelFont, UiStyle::TextColor, GetWidth() - 2 * kTextMargin, maximumHeight});
}

void MessageDialogBase::AddParagraphs(std::string_view firstKey, std::string_view secondKey, float top) {
    // With `top` at 100 and the button at 300, the room is 200: each paragraph may be 100 high,
    // and the pair is centred at 200. Both start at `top` and are then stacked by ArrangeColumn.
    const float room = mainButton_->GetY() - top;
    ArrangeColumn({AddParagraph(firstKey, top, room / 2), AddParagraph(secondKey, top, room / 2)}, 0,
                  Centred(GetWidth() / 2, top + room / 2));
}

void MessageDialogBase::KeepAboveMainButton(FittedLabel& first, FittedLabel& second, float gap, float width) {
    // With the first text at 110, the button at 300 and a gap of 10, the room is 180. Texts 100
    // and 140 high need 240, so the share is 0.75 and they get 75 and 105.
    const float room = mainButton_->GetY() - first.GetY() - gap;
    const float need = first.GetHeight() + second.GetHeight();
    if (need <= room) return;
    const float share = room / need;
    first.SetRoom(width, first.GetHeight() * share);
    second.SetRoom(width, second.GetHeight() * share);
    // The first text now ends higher up, so the second has to follow it.
    second.SetPlacement(TopCentre(second.GetCentreX(), first.GetBottom() + gap));
}

bool MessageDialogBase::HandleBack() {
    // Goes through the button rather than raising Done directly, so other subscribers to its click
    // are told as well.
    mainButton_->PerformClick();
    return true;
}

FocusGrid MessageDialogBase::GetGrid() {
    // The first cell stays null until SetSecondControl is called, so readers of the grid must
    // allow for a null.
    return {{secondControl_, mainButton_}};
}

UiElement* MessageDialogBase::GetFocusedElement() {
    return mainButton_.get();
}

}  // namespace game
